#include "search/OpenDictionary.h"

#include "settings/Settings.h"
#include "store/StoreError.h"

#include <exception>
#include <iostream>

namespace velorin {

const DesktopSearch* OpenDictionary::current() {
    const auto identity = FileIdentity::ofPath(std::filesystem::path(DictionaryStore::databaseFileName));
    if (!read_ || identity != identity_) {
        read_ = true;
        identity_ = identity;
        read();
    }
    return search_.get();
}

void OpenDictionary::read() {
    search_.reset();
    stores_ = {};
    const std::string credential = Settings::databaseCredential().toStdString();
    try {
        for (std::size_t index = 0; index < directions.size(); ++index) {
            stores_[index] =
                std::make_unique<DictionaryStore>(directions[index], credential, DictionaryStore::databaseFileName,
                                                  DictionaryStore::cacheFolder(Settings::cacheEnabled()));
            stores_[index]->open();
        }
        search_ =
            std::make_unique<DesktopSearch>(std::array<const DictionaryStore*, 2>{stores_[0].get(), stores_[1].get()});
        reported_.clear();
    } catch (const StoreError& error) {
        stores_ = {};
        report("Error " + std::to_string(error.number()) + ": " + error.description());
    } catch (const std::exception& error) {
        stores_ = {};
        report(error.what());
    }
}

void OpenDictionary::report(const std::string& failure) {
    if (failure == reported_) return;
    reported_ = failure;
    std::cerr << "velorin-search: " << failure << std::endl;
}

}  // namespace velorin
