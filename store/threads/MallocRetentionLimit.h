#pragma once

namespace velorin {

// Malloc's limits for the process held low while a store opens, and the usual ones set again when
// the open ends, however it ends: a refused file leaves the process as it found it. The open's
// threads build its snapshot in malloc arenas of their own and free large temporaries there (the
// parts read, the sort keys); what they free stays resident unless malloc gives it back.
class MallocRetentionLimit {
public:
    // An allocation of 4 MiB or more is mapped on its own and unmapped when freed, and an arena
    // gives back its free top beyond 1 MiB. glibc would otherwise raise both limits as big blocks
    // are freed (up to 32 and 64 MiB), so that each thread's arena kept much of the temporaries
    // it freed; lower limits cost the open time in mappings made and given back again.
    MallocRetentionLimit();
    // Gives the free pages inside every arena back to the system (malloc_trim leaves the free top
    // of a thread's arena, which the limit bounds), then sets the limits that glibc reaches by
    // itself in a program that frees big blocks: 32 MiB and 64 MiB. A keystroke that lists every
    // headword takes blocks of some megabytes and frees them again; mapped on their own, each one
    // would cost its page faults anew every time.
    ~MallocRetentionLimit();
    MallocRetentionLimit(const MallocRetentionLimit&) = delete;
    MallocRetentionLimit& operator=(const MallocRetentionLimit&) = delete;
    MallocRetentionLimit(MallocRetentionLimit&&) = delete;
    MallocRetentionLimit& operator=(MallocRetentionLimit&&) = delete;
};

}  // namespace velorin
