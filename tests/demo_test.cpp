// The demonstration program, run as a user runs it: its exact output, its
// exit status, and how it fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int status = -1;  // as from waitpid
  std::string out, err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs program with args, standard input from /dev/null, standard output to
// stdout_path (a temporary file unless given), standard error to a file.
Outcome RunProgram(const std::string& program, std::vector<std::string> args = {},
                   std::string stdout_path = "") {
  char dir_template[] = "/tmp/linalg-demo-test.XXXXXX";
  const char* dir = mkdtemp(dir_template);
  EXPECT_NE(dir, nullptr);
  const std::string out_path = std::string(dir) + "/out", err_path = std::string(dir) + "/err";
  if (stdout_path.empty()) stdout_path = out_path;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  Outcome run;
  pid_t pid;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << program;
  if (spawned == 0) waitpid(pid, &run.status, 0);
  run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  rmdir(dir);
  return run;
}

const char kExpectedOutput[] =
    "Determinant: 1.000000\n"
    "Determinant: 2.000000\n"
    "{ Vec3: 0.000000, 0.000000, 0.000000 }\n"
    "{ Vec3: 1.000000, 0.000000, 0.000000 }\n";

TEST(Demo, PrintsItsFourLinesAndExitsZeroWhateverTheArguments) {
  const std::vector<std::vector<std::string>> argument_lists = {
      {}, {"--help"}, {"1", "2", "3"}, {"-"}, {""}};
  for (const auto& args : argument_lists) {
    const Outcome run = RunProgram(LINALG_DEMO, args);
    ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.out, kExpectedOutput);
    EXPECT_EQ(run.err, "");
  }
}

TEST(Demo, FailsWhenItsOutputCannotBeWritten) {
  const Outcome run = RunProgram(LINALG_DEMO, {}, "/dev/full");
  ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(run.err, "linalg-demo: cannot write to standard output: No space left on device\n");
}

// Built with NDEBUG, as a release build is, and linked against a product
// that is wrong: the self-check must still stop the program before it prints.
TEST(Demo, SelfCheckAbortsOnAWrongProduct) {
  for (const char* program : {LINALG_DEMO_WRONG_PRODUCT, LINALG_DEMO_NAN_PRODUCT}) {
    const Outcome run = RunProgram(program);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << program << ": status " << run.status;
    EXPECT_EQ(WTERMSIG(run.status), SIGABRT) << program;
    EXPECT_EQ(run.out, "") << program;
    EXPECT_NE(run.err.find("Assertion `mat3_approx_eq(&m3, &m, 0.01)' failed."), std::string::npos)
        << program << ": " << run.err;
    EXPECT_NE(run.err.find("main.cpp"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("main"), std::string::npos) << run.err;
  }
}

}  // namespace
