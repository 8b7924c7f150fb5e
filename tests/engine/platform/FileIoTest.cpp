/*
 * Runs the file helpers against real files in scratch folders. Most tests write with
 * WriteFileAtomic and read the content back; some also list the folder, because a leftover
 * temporary shows up only there. Failures are brought about by a scoped fault that stops a write
 * partway, or by paths where no file can be made.
 */
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIo.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sorted because directory_iterator promises no order. Folders are listed as well, but not what is
// inside them.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const fs::path& file) { return ReadWholeFile(file).value_or("<missing>"); }

}  // namespace

TEST(FileIo, ReadWholeFileOfMissingFileOrFolderGivesNothingAndTheReason) {
    ScopedDataFolder folder;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(folder.Path() / "absent.json", &error));
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    // On Linux a folder can be opened for reading and gives EISDIR only at the read, while an
    // absent file already fails at the open.
    EXPECT_FALSE(ReadWholeFile(folder.Path(), &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

TEST(FileIo, AtomicWriteReplacesContentExactlyAndLeavesNoTemporary) {
    ScopedDataFolder folder;
    const fs::path file = folder.Path() / "save.json";
    // The length is given because the text holds a zero byte: without it the string would end
    // after "a".
    const std::string binary("a\0b\xff\n", 5);
    // Each pass writes over the file of the pass before. The empty text follows one of 11 bytes,
    // so old content that was not cut off would be seen.
    for (const std::string& text : {std::string("{\"first\":1}"), std::string(), binary, std::string(200000, 'x')}) {
        ASSERT_TRUE(WriteFileAtomic(file, text));
        EXPECT_EQ(ReadWholeFile(file), text);
        EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"save.json"});
    }
}

TEST(FileIo, InterruptedOrFailedWriteLeavesTheOldFileIntact) {
    struct Case {
        AtomicWriteFault fault;
        bool temporaryLeftBehind;  // as a crash would; a reported failure cleans up
    };
    for (const Case& c : {Case{AtomicWriteFault::StopMidWrite, true}, Case{AtomicWriteFault::StopBeforeRename, true},
                          Case{AtomicWriteFault::FailBeforeRename, false}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        ScopedDataFolder folder;
        const fs::path file = folder.Path() / "save.json";
        ASSERT_TRUE(WriteFileAtomic(file, "old content"));
        {
            // Limited to this block, so that the later write of "newer" runs without the fault.
            ScopedAtomicWriteFault fault(c.fault);
            FileResult result = WriteFileAtomic(file, "new content that never lands");
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.error.empty());
        }
        EXPECT_EQ(Read(file), "old content");
        // Two entries are save.json and the abandoned temporary; one is save.json alone.
        EXPECT_EQ(Entries(folder.Path()).size(), c.temporaryLeftBehind ? 2u : 1u);

        // The next write is not disturbed by a crash's leftover.
        ASSERT_TRUE(WriteFileAtomic(file, "newer"));
        EXPECT_EQ(Read(file), "newer");
    }
}

TEST(FileIo, WriteWhereNoFileCanBeMadeReportsTheSystemReason) {
    ScopedDataFolder folder;
    const fs::path plainFile = folder.Path() / "plain";
    ASSERT_TRUE(WriteFileAtomic(plainFile, "x"));
    struct Case {
        fs::path target;
        std::string reason;
    };
    // Root ignores permission bits, so the failures come from the shape of the path instead.
    for (const Case& c : {Case{plainFile / "save.json", "Not a directory"},
                          Case{folder.Path() / "missing" / "save.json", "No such file"},
                          Case{"/proc/boxer-write-test.json", ""}}) {
        SCOPED_TRACE(c.target.string());
        FileResult result = WriteFileAtomic(c.target, "text");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.target.filename().string()), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_FALSE(FileExists(c.target));
    }
    EXPECT_EQ(Read(plainFile), "x");
}

// A rename cannot put a plain file in place of a folder, so this write gets as far as its last
// step. By then the temporary exists and has to be cleaned up.
TEST(FileIo, RenameOntoAFolderFailsAndRemovesTheTemporary) {
    ScopedDataFolder folder;
    const fs::path target = folder.Path() / "taken";
    ASSERT_TRUE(CreateFolders(target / "inside"));
    FileResult result = WriteFileAtomic(target, "text");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot replace"), std::string::npos) << result.error;
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST(FileIo, NewFilesTakeTheUsualModeAndAReplacedFileKeepsItsOwnUnlessTheOwnerIsLockedOut) {
    ScopedDataFolder folder;
    // Fixes the mode of a new file whatever the caller's mask is: 0666 without the 022 bits is
    // 0644. The mask belongs to the whole process, hence the restore at the end.
    const mode_t previousMask = umask(022);
    struct Case {
        const char* name;
        mode_t before;  // 0: no file yet
        mode_t after;
    };
    // A replaced file keeps its mode with read and write for the owner added: 0444 | 0600 is 0644,
    // and 0000 | 0600 is 0600. The modes 0600 and 0664 hold those bits already and stay as they
    // are.
    const Case cases[] = {{"new file", 0, 0644}, {"private file", 0600, 0600}, {"shared file", 0664, 0664},
                          {"broken mode", 0000, 0600}, {"read-only for the owner", 0444, 0644}};
    for (const Case& c : cases) {
        const fs::path file = folder.Path() / c.name;
        // "broken mode" is picked by name because its mode of 0 would otherwise mean that no file
        // exists yet.
        if (c.before != 0 || std::string(c.name) == "broken mode") {
            ASSERT_TRUE(WriteFileAtomic(file, "a"));
            ASSERT_EQ(chmod(file.c_str(), c.before), 0);
        }
        ASSERT_TRUE(WriteFileAtomic(file, "b"));
        struct stat info {};
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(info.st_mode & 0777, c.after) << c.name;
    }
    umask(previousMask);
}

TEST(FileIo, ReadStatusTellsAMissingFileFromOneThatCannotBeRead) {
    ScopedDataFolder folder;
    ASSERT_TRUE(WriteFileAtomic(folder.Path() / "plain", "x"));
    fs::create_directory(folder.Path() / "folder");
    EXPECT_EQ(ReadFileStatus(folder.Path() / "plain").status, FileRead::Status::Ok);
    EXPECT_EQ(ReadFileStatus(folder.Path() / "absent").status, FileRead::Status::Missing);
    // A path below a plain file counts as missing too, although the system reports ENOTDIR for it
    // rather than ENOENT.
    EXPECT_EQ(ReadFileStatus(folder.Path() / "plain" / "below").status, FileRead::Status::Missing);
    const FileRead folderRead = ReadFileStatus(folder.Path() / "folder");
    EXPECT_EQ(folderRead.status, FileRead::Status::Unreadable);
    EXPECT_EQ(folderRead.errorNumber, EISDIR);
}

TEST(FileIo, FoldersRemovalAndExistence) {
    ScopedDataFolder folder;
    const fs::path nested = folder.Path() / "NimboGame" / "WorkingData" / "Editor";
    ASSERT_TRUE(CreateFolders(nested));
    EXPECT_TRUE(CreateFolders(nested)) << "an existing folder is success";
    EXPECT_FALSE(FileExists(nested)) << "a folder is not a file";

    const fs::path file = nested / "SavesEditorNB.json";
    ASSERT_TRUE(WriteFileAtomic(file, "{}"));
    EXPECT_TRUE(FileExists(file));
    FileResult throughFile = CreateFolders(file / "sub");
    EXPECT_FALSE(throughFile.ok);
    EXPECT_FALSE(throughFile.error.empty());
    EXPECT_FALSE(CreateFolders(file).ok) << "a file where a folder should be";

    ASSERT_TRUE(RemoveFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(RemoveFile(file)) << "already absent";
    // The folder is empty by now, so its contents are not what stops the removal.
    // std::filesystem::remove would delete an empty folder, whereas RemoveFile has to refuse it.
    FileResult removeFolder = RemoveFile(nested);
    EXPECT_FALSE(removeFolder.ok);
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST(FileIo, CopyReplacingCopiesAndAMissingSourceLeavesTheTargetAlone) {
    ScopedDataFolder folder;
    const fs::path from = folder.Path() / "save.json";
    const fs::path to = folder.Path() / "save.json.bak";
    ASSERT_TRUE(WriteFileAtomic(from, "good"));
    ASSERT_TRUE(WriteFileAtomic(to, "older"));
    ASSERT_TRUE(CopyFileReplacing(from, to));
    EXPECT_EQ(Read(to), "good");

    // The target already exists here, so a copy that emptied it before finding the source absent
    // would fail the last check.
    FileResult missing = CopyFileReplacing(folder.Path() / "absent", to);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("absent"), std::string::npos);
    EXPECT_EQ(Read(to), "good");
}
