#pragma once
// A file layer for SQLite that fails chosen operations, the way SQLite tests itself: it sits
// over the system's own layer as the default for as long as the object lives, counts the
// writes, syncs, file creations and reads of every connection, and fails the nth one (or, like a full
// disk, every one from the nth on) until healed. One at a time per process.

namespace testing_support {

class FailingFiles {
public:
    enum Kind : unsigned {
        Write = 1,  // writing or truncating a file
        Sync = 2,   // flushing a file to the disk
        Create = 4, // making a file that does not exist yet, or making or growing the journal's index
        Read = 8,   // reading a file
    };

    FailingFiles();
    ~FailingFiles();
    FailingFiles(const FailingFiles&) = delete;
    FailingFiles& operator=(const FailingFiles&) = delete;

    // Counting from 1 from now, the nth operation of `kinds` fails; with `lasting` every later
    // one of them fails too.
    void failAt(int nth, unsigned kinds, bool lasting = false);
    // Nothing fails from now on.
    void heal();
    // Whether an operation was failed since failAt.
    bool failed() const;
};

} // namespace testing_support
