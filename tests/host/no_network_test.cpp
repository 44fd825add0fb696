// The game never goes online: a headless playthrough (the title, the patient
// choice with its ad request, the first steps of the examination, the
// grown-ups panel and the parents' page) runs under a seccomp filter that
// kills the process at its first attempt to open an internet socket.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tour/tour.h"
#include "support/run_grinwell.h"

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;
#endif

/// In this process from now on: socket() for IPv4, IPv6 or raw packets ends the process with SIGSYS.
bool denyNetwork() {
  constexpr unsigned kNr = offsetof(seccomp_data, nr), kArg0 = offsetof(seccomp_data, args);
  constexpr unsigned kArchAt = offsetof(seccomp_data, arch);
  sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArchAt),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),  // another syscall table: no way round the filter
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kNr),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 5),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET6, 1, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_PACKET, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  return syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

/// Forks; the child denies itself the network and runs body (which exits). The child's wait status, or -1.
template <class Body>
int inDeniedChild(Body body) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (!denyNetwork()) _exit(99);
    body();
    _exit(0);
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid ? status : -1;
}

bool killedBySigsys(int status) {
  return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
}

TEST(NoNetwork, AHeadlessPlaythroughRunsWithInternetSocketsDenied) {
  ASSERT_FALSE(gwtest::grinwellBinary().empty()) << "GRINWELL_BIN is not set";
  if (kArch == 0) GTEST_SKIP() << "no seccomp filter written for this processor";
  // The filter has to bite first: a child that opens an internet socket dies; a local one is fine.
  int probe = inDeniedChild([] { socket(AF_INET, SOCK_STREAM, 0); });
  if (probe != -1 && WIFEXITED(probe) && WEXITSTATUS(probe) == 99)
    GTEST_SKIP() << "this sandbox allows no seccomp filter (no_new_privs or seccomp refused)";
  ASSERT_TRUE(killedBySigsys(probe)) << "the filter let an internet socket through";
  int local = inDeniedChild([] {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    _exit(fd >= 0 ? 0 : 1);
  });
  ASSERT_TRUE(WIFEXITED(local) && WEXITSTATUS(local) == 0);

  gwtest::TempDir dir("no_network");
  namespace tour = grinwell::tour;
  const std::string script = tour::title().all() + tour::patientChoice().all() +
                             tour::examination().until("x-ray") +
                             // Home, the grown-ups panel, the lock held, then the parents' page.
                             "back\nwait 60\nback\nwait 1\ndown 518 540\nwait 200\nup 518 540\nwait 2\n"
                             "dump " +
                             (dir / "end.json").string() + "\n";
  std::ofstream(dir / "play.script") << script;
  std::vector<std::string> args = {"--headless",
                                   "--seed",
                                   "7",
                                   "--script",
                                   (dir / "play.script").string(),
                                   "--writable",
                                   (dir / "w").string(),
                                   "--log",
                                   (dir / "log.txt").string()};
  int status = inDeniedChild([&] {
    std::vector<std::string> all = {gwtest::grinwellBinary()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(98);
  });
  ASSERT_FALSE(killedBySigsys(status)) << "the game tried to open an internet socket";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = gwtest::readText(dir / "log.txt");
  EXPECT_NE(log.find("Host: open-URL request: market://"), std::string::npos);  // logged and dropped
  EXPECT_NE(log.find("Host: parents' page file:///"), std::string::npos);
  const std::string end = gwtest::readText(dir / "end.json");
  EXPECT_NE(end.find("\"StartupScene\""), std::string::npos);
}

}  // namespace
