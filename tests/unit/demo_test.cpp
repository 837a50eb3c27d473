// The demonstration program, run as a user runs it: its exact output, its
// exit status, and how it fails. A cross build's test runs under an emulator
// and starts the programs through the same emulator (LINALG_DEMO_LAUNCHER,
// e.g. qemu-aarch64); under wine they are Windows programs, which end their
// lines with CR LF and whose abort() is exit status 3, not a signal.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr char kNewline[] = "\r\n";
// The C runtime's assertion message, and abort()'s exit status.
constexpr char kAssertionFailed[] = "Assertion failed: mat3_approx_eq(&m3, &m, 0.01), file ";
constexpr int kAbortStatus = 3;
#else
constexpr char kNewline[] = "\n";
constexpr char kAssertionFailed[] = "Assertion `mat3_approx_eq(&m3, &m, 0.01)' failed.";
#endif

struct Outcome {
  bool exited = false;  // ended by exit or a return from main, with status
  int status = -1;
  int signal = 0;  // otherwise, the signal that ended it
  std::string out, err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Standard output of a run: a file that is read back, or one that no write
// reaches.
enum class Output { kCaptured, kUnwritable };

#ifdef _WIN32
// args[0] is the program. The child inherits the parent's standard handles:
// they point at the files for the time of the call. Each argument is quoted, so that an empty one
// survives Windows' single command line.
void Spawn(const std::vector<std::string>& args, Output output, const std::string& out_path,
           const std::string& err_path, Outcome& run) {
  std::vector<std::string> quoted;
  for (const auto& a : args) quoted.push_back('"' + a + '"');
  std::vector<const char*> argv;
  for (const auto& a : quoted) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  // Read-only, so that every write to it fails.
  const int out =
      output == Output::kUnwritable
          ? _open(out_path.c_str(), _O_RDONLY | _O_CREAT | _O_TEXT, _S_IREAD | _S_IWRITE)
          : _open(out_path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT,
                  _S_IREAD | _S_IWRITE);
  const int files[3] = {
      _open("NUL", _O_RDONLY), out,
      _open(err_path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT, _S_IREAD | _S_IWRITE)};
  std::fflush(stdout);
  std::fflush(stderr);
  int saved[3];
  for (int fd = 0; fd < 3; ++fd) {
    ASSERT_GE(files[fd], 0) << "file for descriptor " << fd;
    saved[fd] = _dup(fd);
    _dup2(files[fd], fd);
    _close(files[fd]);
  }
  const intptr_t status = _spawnv(_P_WAIT, args.front().c_str(), argv.data());
  for (int fd = 0; fd < 3; ++fd) {
    _dup2(saved[fd], fd);
    _close(saved[fd]);
  }
  ASSERT_NE(status, -1) << args.front();
  run.exited = true;
  run.status = static_cast<int>(status);
}
#else
// args[0] is the program, started through the launcher if there is one.
void Spawn(const std::vector<std::string>& args, Output output, const std::string& out_path,
           const std::string& err_path, Outcome& run) {
  std::vector<std::string> command = args;
  if (*LINALG_DEMO_LAUNCHER != '\0') command.insert(command.begin(), LINALG_DEMO_LAUNCHER);
  std::vector<char*> argv;
  for (auto& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1,
                                   output == Output::kUnwritable ? "/dev/full" : out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // A program that aborts leaves no core file behind (qemu-user writes one
  // in the working directory when the limit allows).
  const rlimit no_core = {0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  pid_t pid;
  const int spawned =
      posix_spawnp(&pid, command.front().c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0) << command.front();
  int status;
  waitpid(pid, &status, 0);
  run.exited = WIFEXITED(status);
  if (run.exited) run.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
}
#endif

long ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<long>(getpid());
#endif
}

// Runs program with args, standard input from the null device, standard
// output and error to temporary files.
Outcome RunProgram(const std::string& program, std::vector<std::string> args = {},
                   Output output = Output::kCaptured) {
  // The process id in the name: other builds' copies of this test (the
  // platform presets run side by side) share the temporary directory.
  static int runs = 0;
  const std::string base = ::testing::TempDir() + "linalg-demo-test-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                           std::to_string(ProcessId()) + "-" + std::to_string(++runs);
  const std::string out_path = base + ".out", err_path = base + ".err";
  args.insert(args.begin(), program);
  Outcome run;
  Spawn(args, output, out_path, err_path, run);
  run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return run;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + kNewline;
  return text;
}

const std::string kExpectedOutput =
    Lines({"Determinant: 1.000000", "Determinant: 2.000000",
           "{ Vec3: 0.000000, 0.000000, 0.000000 }", "{ Vec3: 1.000000, 0.000000, 0.000000 }"});

TEST(Demo, PrintsItsFourLinesAndExitsZeroWhateverTheArguments) {
  const std::vector<std::vector<std::string>> argument_lists = {
      {}, {"--help"}, {"1", "2", "3"}, {"-"}, {""}};
  for (const auto& args : argument_lists) {
    const Outcome run = RunProgram(LINALG_DEMO, args);
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kExpectedOutput);
    EXPECT_EQ(run.err, "");
  }
}

TEST(Demo, FailsWhenItsOutputCannotBeWritten) {
  const Outcome run = RunProgram(LINALG_DEMO, {}, Output::kUnwritable);
  ASSERT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.status, 1);
#ifdef _WIN32
  // Every write to a read-only handle fails.
  EXPECT_EQ(run.err, Lines({"linalg-demo: cannot write to standard output: Bad file descriptor"}));
#else
  EXPECT_EQ(run.err,
            Lines({"linalg-demo: cannot write to standard output: No space left on device"}));
#endif
}

// Built with NDEBUG, as a release build is, and linked against a product
// that is wrong: the self-check must still stop the program before it prints.
TEST(Demo, SelfCheckAbortsOnAWrongProduct) {
  for (const char* program : {LINALG_DEMO_WRONG_PRODUCT, LINALG_DEMO_NAN_PRODUCT}) {
    const Outcome run = RunProgram(program);
#ifdef _WIN32
    ASSERT_TRUE(run.exited) << program;
    EXPECT_EQ(run.status, kAbortStatus) << program;
#else
    ASSERT_FALSE(run.exited) << program << ": exit status " << run.status;
    EXPECT_EQ(run.signal, SIGABRT) << program;
#endif
    EXPECT_EQ(run.out, "") << program;
    EXPECT_NE(run.err.find(kAssertionFailed), std::string::npos) << program << ": " << run.err;
    EXPECT_NE(run.err.find("main.cpp"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("main"), std::string::npos) << run.err;
  }
}

}  // namespace
