// Which file a path names, and whether it has changed since: its device, inode, size and
// modification time to the nanosecond.
//
// Taken from the open file when a picture loads and compared later with one stat of the path, so
// a picture can tell whether decoding the file again would give anything new. The stat never
// opens the file: a named pipe or a device put in its place cannot block. Only regular files have
// an identity; on platforms without these fields nothing has one, and every caller reads again.
#pragma once

#include <optional>
#include <string>

struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file open at fd; none when it is not a regular file.
std::optional<FileIdentity> IdentityOfOpenFile(int fd);

// The identity of the file that path names now; none when it is missing or not a regular file.
std::optional<FileIdentity> IdentityOfPath(const std::u16string& path);
