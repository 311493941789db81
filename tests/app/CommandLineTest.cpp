// The real executable, run as a user would: what each command line prints and its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/store/Faults.h"
#include "tests/support/ScratchDir.h"

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace stripes {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when there is no exit code to read: the fork or the wait failed, or a signal ended
    // the child.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `stripes ARGS` with its home in `home`, so nothing reaches the real data folder.
// `maxFiles` > 0 limits its file handles, as `ulimit -n` does.
Outcome runStripes(const std::vector<std::string>& args, const fs::path& home,
                   rlim_t maxFiles = 0) {
    const fs::path out = home / "stdout", err = home / "stderr";
    // These two replace the inherited entries, which the loop leaves out; with a name listed
    // twice, the child might read the tester's own home.
    std::vector<std::string> env = {"HOME=" + home.string(), "XDG_DATA_HOME="};
    for (char** e = environ; *e; ++e) {
        if (!std::string_view(*e).starts_with("HOME=") &&
            !std::string_view(*e).starts_with("XDG_DATA_HOME="))
            env.emplace_back(*e);
    }
    // The pointers reach into args and env, so both must be complete first: a string added later
    // could move the others and leave envp dangling. execve does not write through them, hence the
    // const_cast.
    std::vector<char*> argv = {const_cast<char*>(STRIPES_EXE)}, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // All strings and arrays are ready before the fork, so the child only makes system calls until
    // execve replaces it.
    const pid_t child = fork();
    if (child == 0) {
        dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        // Closes handles inherited from the test and the originals of the two just duplicated. The
        // program then starts with no more than the standard three, which makes the effect of
        // maxFiles predictable.
        for (int fd = 3; fd < 64; ++fd)
            close(fd);
        // The limit bounds handle numbers: 5 leaves the program 3 and 4 to open, while 4 leaves
        // only 3. It comes after the redirects, which need handles of their own.
        if (maxFiles > 0) {
            const rlimit limit{maxFiles, maxFiles};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        execve(STRIPES_EXE, argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and unflushed buffers
        // copied from the test process, and 127 is the code shells use for a command not found.
        _exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    outcome.out = test::readText(out);
    outcome.err = test::readText(err);
    return outcome;
}

struct Case {
    std::vector<std::string> args;  // {D}: a data folder, {S}: a script of `script`, {F}: a file
    int status;
    const char* says;         // in stderr; for status 2 the only line there
    const char* prints = "";  // all of stdout
    const char* script = "";
};

// Each test gets a fresh home with its own fixture, while the runs inside one test share it, so
// later ones see what earlier ones saved.
class CommandLine : public ::testing::Test {
  protected:
    Outcome run(const Case& c) {
        test::writeText(home / "script", c.script);
        test::writeText(home / "file", "x");
        std::vector<std::string> args;
        for (std::string a : c.args) {
            for (auto [mark, value] : {std::pair{"{D}", (home / "data").string()},
                                       std::pair{"{S}", (home / "script").string()},
                                       std::pair{"{F}", (home / "file").string()}}) {
                if (a == mark)
                    a = value;
            }
            args.push_back(a);
        }
        return runStripes(args, home.path());
    }

    test::ScratchDir home{"home"};
};

// The order of the cases matters, as they share one data folder: the first stores -5, the next two
// read it back, and --odd is stored only after the listing that expects UserCash alone.
TEST_F(CommandLine, EachCaseExitsAsAUserExpects) {
    const Case cases[] = {
        // Options go anywhere, as users type them.
        {{"prefs", "set", "UserCash", "-5", "--data-dir", "{D}"}, 0, ""},
        {{"prefs", "list", "--data-dir", "{D}"}, 0, "", "UserCash -5\n"},
        {{"--data-dir", "{D}", "prefs", "get", "UserCash"}, 0, "", "-5\n"},
        {{"--data-dir", "{D}", "prefs", "set", "--", "--odd", "1"}, 0, ""},
        {{"prefs", "get", "--odd", "--data-dir", "{D}"}, 2, "unknown option --odd"},
        // Arguments that make no sense: one line, status 2.
        {{"--data-dir", "--seed", "5", "prefs", "list"}, 2, "--data-dir needs a value"},
        {{"--data-dir", "", "prefs", "list"}, 2, "--data-dir needs a value"},
        {{"--data-dir", "{F}", "prefs", "list"}, 2, "is not a folder"},
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--seconds", "inf", "--headless"}, 2, "--seconds needs a number"},
        {{"--fast"}, 2, "unknown option --fast"},
        {{"prefs", "frob"}, 2, "unknown command 'frob'"},
        {{"prefs", "list", "extra"}, 2, "wrong number of arguments to list"},
        // Scripts that are no scripts.
        {{"--headless", "--script", "{D}"}, 2, "is a folder, not a script"},
        {{"--headless", "--script", "/dev/zero"}, 2, "too long for a script"},
        {{"--headless", "--script", "{S}"}, 2, "wait needs seconds", "", "wait inf\n"},
        {{"--headless", "--script", "{S}"}, 2, "wait needs seconds", "", "wait nan\n"},
        {{"--headless", "--script", "{S}"}, 2, "axis needs numbers", "", "axis Horizontal inf\n"},
        {{"--headless", "--script", "{S}"}, 2, "stick needs numbers", "", "stick nan nan\n"},
    };
    fs::create_directories(home / "data");
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        Outcome outcome = run(c);
        EXPECT_EQ(outcome.status, c.status) << shown << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << shown << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.prints) << shown;
        if (c.status == 2) {
            // One newline means one whole line: a second line, or a message without its line end,
            // fails.
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << shown << "\n"
                                                                                   << outcome.err;
        }
    }
    EXPECT_FALSE(fs::exists(home / "--seed")) << "no folder is made from an option";
    EXPECT_FALSE(fs::exists(home / ".local")) << "nothing reached the home data folder";
}

TEST_F(CommandLine, HelpPrintsEveryOption) {
    Outcome help = runStripes({"--help"}, home.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("stripes [--data-dir DIR] prefs list"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST_F(CommandLine, FewFileHandlesDoNotCostTheSavedProgress) {
    if (!test::NoFileHandles::available())
        GTEST_SKIP() << test::NoFileHandles::why();
    const std::string data = (home / "data").string();
    ASSERT_EQ(
        runStripes({"--data-dir", data, "prefs", "set", "UserCash", "4500"}, home.path()).status,
        0);
    // Too few handles to open the file for writing; still enough to read it.
    for (rlim_t handles : {5, 4}) {
        Outcome got =
            runStripes({"--data-dir", data, "prefs", "get", "UserCash"}, home.path(), handles);
        EXPECT_EQ(got.status, 0) << handles << ": " << got.err;
        EXPECT_EQ(got.out, "4500\n") << handles;
        Outcome set =
            runStripes({"--data-dir", data, "prefs", "set", "UserCash", "1"}, home.path(), handles);
        // Status 1 tells a save that failed from a command line that made no sense, which gives 2.
        EXPECT_EQ(set.status, 1) << handles << ": " << set.err;
        EXPECT_TRUE(set.err.starts_with("stripes prefs: UserCash was not saved: ")) << set.err;
    }
    // Without the limit again: the old 4500 shows that neither failed attempt to store 1 changed
    // what was saved.
    Outcome after = runStripes({"--data-dir", data, "prefs", "list"}, home.path());
    EXPECT_EQ(after.out, "UserCash 4500\n");
    // Nor may a shortage of handles be taken for a broken file: nothing in the folder has
    // "damaged" in its name.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace stripes
