#include "tools/jetwriter/Description.h"

#include "jet/ColumnTypes.h"
#include "jet/JetFormat.h"
#include "tools/jetwriter/CellValue.h"
#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/Names.h"
#include "tools/jetwriter/ValueError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace velorin::jetwriter {

namespace {

std::string located(const std::string& file, std::size_t line, const std::string& message) {
    return line == 0 ? file + ": " + message : file + ":" + std::to_string(line) + ": " + message;
}

// Splits at runs of blanks and TABs, so leading, trailing and repeated ones yield no empty words;
// a blank line yields an empty vector. The views point into `line` and are valid only as long as
// its text is.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) return result;
        // find_first_of gives npos for the last word; min turns that into the line's end, so the
        // next search starts there and ends the loop.
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        result.push_back(line.substr(at, end - at));
        at = end;
    }
}

// A type that a column may be declared of; null for any other name.
const jet::ColumnType* typeNamed(std::string_view name) {
    const jet::ColumnType* type = jet::columnTypeNamed(name);
    return type && isWritten(*type) ? type : nullptr;
}

// "byte, integer, ... or memo"
std::string typeNames() {
    std::vector<std::string_view> names;
    for (const jet::ColumnType& type : jet::columnTypes) {
        if (isWritten(type)) names.push_back(type.name);
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

// Undoes the escapes of one field. An empty field comes back as an empty text, not as NULL.
Cell decodeField(std::string_view field) {
    // Tested before the loop, because there the same two characters are an error: `\N` gives NULL,
    // while `a\N` throws.
    if (field == "\\N") return std::nullopt;
    std::string value;
    value.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            value.push_back(field[i]);
            continue;
        }
        // Steps onto the character after the backslash; without the size check a field ending in a
        // backslash would be read past its end.
        if (++i == field.size()) throw ValueError("the field ends in a lone backslash");
        switch (field[i]) {
        case 't':
            value.push_back('\t');
            break;
        case 'n':
            value.push_back('\n');
            break;
        case 'r':
            value.push_back('\r');
            break;
        case '\\':
            value.push_back('\\');
            break;
        case 'N':
            throw ValueError("\\N stands for NULL only as a whole field");
        default:
            throw ValueError("unknown escape \\" + std::string(1, field[i]));
        }
    }
    return value;
}

class Parser {
public:
    explicit Parser(const std::string& fileName) : file_(fileName) {}

    DatabaseDef parse(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            // A final line without a newline is still parsed, while a newline at the very end
            // starts no extra line. For "a\nb" the lines are "a" and "b", and `at` ends at 4, past
            // the size of 3.
            std::string_view line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Counted before the line is handled, so errors carry 1-based line numbers.
            ++line_;
            inRows_ ? rowLine(line) : directiveLine(line);
            at = end + 1;
        }
        // Reported at the line of the `rows` directive, since the missing end marker has no line
        // of its own.
        if (inRows_) fail(rowsLine_, "the rows of table " + table().name + " do not end with a line \\.");
        // startTable checks the table before it; the last table has no successor, so it is checked
        // here.
        endTable();
        return std::move(database_);
    }

private:
    [[noreturn]] void fail(std::size_t line, const std::string& message) const {
        throw DescriptionError(file_, line, message);
    }
    [[noreturn]] void fail(const std::string& message) const { fail(line_, message); }

    TableDef& table() { return database_.tables.back(); }

    void directiveLine(std::string_view line) {
        const std::vector<std::string_view> word = words(line);
        // Only a first word starting with # makes a comment. `encoded # note` is three words and
        // fails the word count, and a # inside a later word is kept.
        if (word.empty() || word.front().front() == '#') return;
        const std::string_view keyword = word.front();
        if (keyword == "password") {
            password(word);
        } else if (keyword == "encoded") {
            encoded(word);
        } else if (keyword == "jet3") {
            jet3(word);
        } else if (keyword == "table") {
            startTable(word);
        } else if (keyword == "column") {
            column(word);
        } else if (keyword == "rows") {
            startRows(word);
        } else {
            fail("unknown directive '" + std::string(keyword) + "' (password, encoded, jet3, table, column or rows)");
        }
    }

    // The limits count the directive itself as a word, so `password SECRET` is 2.
    void expectWords(const std::vector<std::string_view>& word, std::size_t least, std::size_t most,
                     const char* form) const {
        if (word.size() < least || word.size() > most) fail(std::string("expected: ") + form);
    }

    void password(const std::vector<std::string_view>& word) {
        expectWords(word, 2, 2, "password SECRET");
        if (database_.password) fail("a second password");
        if (!database_.tables.empty()) fail("the password must come before the first table");
        std::u16string characters;
        // The conversion serves only to check the UTF-8 and count UTF-16 units, so a character
        // outside the Basic Multilingual Plane counts as two; the stored password stays UTF-8.
        try {
            toUtf16(word[1], characters);
        } catch (const ValueError& error) {
            fail(std::string("password: ") + error.what());
        }
        if (characters.size() > jet::passwordCharacters) fail("the password is longer than 20 characters");
        database_.password = std::string(word[1]);
    }

    void encoded(const std::vector<std::string_view>& word) {
        expectWords(word, 1, 1, "encoded");
        if (database_.encoded) fail("a second encoded");
        if (!database_.tables.empty()) fail("encoded must come before the first table");
        database_.encoded = true;
    }

    void jet3(const std::vector<std::string_view>& word) {
        expectWords(word, 2, 2, "jet3 CODEPAGE");
        if (database_.jet3CodePage) fail("a second jet3");
        if (!database_.tables.empty()) fail("jet3 must come before the first table");
        std::int32_t codePage = 0;
        check([&] { codePage = parseInteger(jet::longType, word[1]); });
        if (codePage < 1 || codePage > 0xffff) fail("a code page is a number 1 to 65535, not " + std::string(word[1]));
        database_.jet3CodePage = static_cast<std::uint16_t>(codePage);
    }

    void startTable(const std::vector<std::string_view>& word) {
        expectWords(word, 2, 2, "table NAME");
        // Must run before the new table is pushed: table() is the last one, and tableLine_ still
        // holds the line of the table being ended.
        endTable();
        const std::string name(word[1]);
        check([&] { checkName("table", name); });
        for (const TableDef& other : database_.tables) {
            if (sameName(other.name, name)) fail("table " + name + " is defined twice");
        }
        database_.tables.push_back({name, {}, {}, {}});
        tableLine_ = line_;
        // Each table may have one rows block of its own, so the flag starts afresh.
        rowsSeen_ = false;
    }

    void endTable() {
        // The test for an empty list comes first because table() needs at least one table; it is
        // what lets startTable call this for the first table.
        if (!database_.tables.empty() && table().columns.empty()) {
            fail(tableLine_, "table " + table().name + " has no columns");
        }
    }

    void column(const std::vector<std::string_view>& word) {
        expectWords(word, 3, 5, "column NAME TYPE [LENGTH | PRECISION [SCALE]]");
        if (database_.tables.empty()) fail("a column outside a table");
        if (rowsSeen_) fail("the columns of table " + table().name + " must come before its rows");
        const std::string name(word[1]);
        check([&] { checkName("column", name); });
        for (const ColumnDef& other : table().columns) {
            if (sameName(other.name, name)) fail("column " + name + " is defined twice");
        }
        const jet::ColumnType* type = typeNamed(word[2]);
        if (!type) fail("unknown type '" + std::string(word[2]) + "' (" + typeNames() + ")");
        ColumnDef column{name, type->code};
        if (type->code == jet::decimalType) {
            if (word.size() > 3) column.precision = count(word[3], "a decimal precision", 1, 28);
            if (word.size() > 4) column.scale = count(word[4], "a decimal scale", 0, column.precision);
        } else if (word.size() > 3) {
            if (type->kind != jet::ValueKind::Text) fail("only a text column has a length");
            if (word.size() > 4) fail("expected: column NAME text [LENGTH]");
            column.textLength = count(word[3], "a text length", 1, 255);
        }
        table().columns.push_back(column);
    }

    // A whole number of a column declaration, from `least` to `most`.
    int count(std::string_view digits, const std::string& what, int least, int most) const {
        std::int32_t value = 0;
        check([&] { value = parseInteger(jet::integerType, digits); });
        if (value < least || value > most) {
            fail(what + " is " + std::to_string(least) + " to " + std::to_string(most) + ", not " +
                 std::string(digits));
        }
        return value;
    }

    void startRows(const std::vector<std::string_view>& word) {
        expectWords(word, 1, 1, "rows");
        if (database_.tables.empty()) fail("rows outside a table");
        if (rowsSeen_) fail("a second rows block for table " + table().name);
        // Caught here so that rowLine can rely on at least one column.
        if (table().columns.empty()) fail("table " + table().name + " has no columns");
        inRows_ = true;
        rowsSeen_ = true;
        rowsLine_ = line_;
    }

    void rowLine(std::string_view line) {
        // Tested on the raw line, before fields are split and decoded. It cannot hide a row,
        // because decodeField would reject the same text as an unknown escape.
        if (line == "\\.") {
            inRows_ = false;
            return;
        }
        const std::vector<ColumnDef>& columns = table().columns;
        Row row;
        row.reserve(columns.size());
        std::size_t at = 0;
        // Runs once more than there are TABs, so a trailing TAB makes a last empty field and an
        // empty line is a row of one empty field. With two columns, "a" followed by a TAB gives
        // "a" and "".
        while (true) {
            const std::size_t end = std::min(line.find('\t', at), line.size());
            // Must precede the lookup below, which uses the number of fields so far as the column
            // index.
            if (row.size() == columns.size()) {
                fail("the row has more fields than table " + table().name + " has columns (" +
                     std::to_string(columns.size()) + ")");
            }
            const ColumnDef& column = columns[row.size()];
            check(
                [&] {
                    row.push_back(decodeField(line.substr(at, end - at)));
                    checkCell(column, row.back());
                },
                "column " + column.name + ": ");
            if (end == line.size()) break;
            at = end + 1;
        }
        if (row.size() != columns.size()) {
            fail("the row has " + std::to_string(row.size()) + " fields, table " + table().name + " has " +
                 std::to_string(columns.size()) + " columns");
        }
        table().rows.push_back(std::move(row));
    }

    // Runs a check and reports its ValueError at the current line.
    template <typename Check>
    void check(Check&& run, const std::string& prefix = "") const {
        try {
            run();
        } catch (const ValueError& error) {
            fail(prefix + error.what());
        }
    }

    std::string file_;
    DatabaseDef database_;
    std::size_t line_ = 0;
    std::size_t tableLine_ = 0;
    std::size_t rowsLine_ = 0;
    bool inRows_ = false;
    // Stays true after the block ends, unlike inRows_, to refuse a second block and late columns.
    bool rowsSeen_ = false;
};

}  // namespace

DescriptionError::DescriptionError(const std::string& file, std::size_t line, const std::string& message)
    : std::runtime_error(located(file, line, message)), file_(file), line_(line), message_(message) {}

DatabaseDef parseDescription(std::string_view text, const std::string& fileName) {
    return Parser(fileName).parse(text);
}

DatabaseDef readDescription(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are; parse strips the carriage return of a CR LF itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DescriptionError(file.string(), 0, std::string("cannot read the file: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DescriptionError(file.string(), 0, "cannot read the file");
    // The temporary string lives until the call returns, which is long enough: the parser's views
    // point into it, but the result holds its own strings.
    return parseDescription(text.str(), file.string());
}

}  // namespace velorin::jetwriter
