// The real transport against the local game server on a loopback port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Settings.h"
#include "platform/net/Cipher.h"
#include "platform/net/CurlHttpClient.h"

extern char** environ;

namespace {

std::filesystem::path serverExecutable() {
    return std::filesystem::path(QUENBO_TEST_BINARY_DIR).parent_path() / "quenbo-gameserver";
}

// Lines a sanitizer writes when it finds a fault, whatever its exit code.
bool isSanitizerReport(const std::string& line) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "SUMMARY: AddressSanitizer",
                             "SUMMARY: UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer"}) {
        if (line.find(mark) != std::string::npos) return true;
    }
    return false;
}

// quenbo-gameserver --port 0, started by this test and stopped by its process id; its
// standard error goes to a file of its own, read once it has exited.
class ServerProcess {
  public:
    bool start(const std::string& settingsFile) {
        int out[2];
        if (pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string exe = serverExecutable().string();
        std::string a0 = exe, a1 = "--port", a2 = "0", a3 = "--settings", a4 = settingsFile;
        char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
        const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            pid_ = -1;
            return false;
        }
        // The first line names the bound port: "listening on 127.0.0.1:PORT".
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) return false;
        port_ = std::stoi(line.substr(colon + 1));
        return port_ > 0;
    }
    // Asks it to stop; false, with the reason in `problem`, unless it exited with 0 and its
    // standard error holds no sanitizer report.
    bool stop(std::string& problem) {
        if (pid_ <= 0) return true;
        kill(pid_, SIGTERM);
        int status = 0;
        const pid_t waited = waitpid(pid_, &status, 0);
        pid_ = -1;
        std::ifstream in(log_);
        std::string line, report;
        while (std::getline(in, line)) {
            if (isSanitizerReport(line)) report += line + "\n";
        }
        if (waited < 0) {
            problem = "the server could not be waited for";
        } else if (WIFSIGNALED(status)) {
            problem = "the server died of signal " + std::to_string(WTERMSIG(status));
        } else if (WEXITSTATUS(status) != 0) {
            problem = "the server exited with " + std::to_string(WEXITSTATUS(status));
        }
        if (!report.empty()) problem += (problem.empty() ? "" : "; ") + report;
        if (!problem.empty()) problem += " (its standard error: " + log_.string() + ")";
        return problem.empty();
    }
    ~ServerProcess() {
        std::string ignored;
        stop(ignored);
    }
    int port() const { return port_; }
    const std::filesystem::path& log() const { return log_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path log_ = std::filesystem::path(QUENBO_TEST_BINARY_DIR) /
                                 ("gameserver-roundtrip-" + std::to_string(getpid()) + ".log");
};

struct Reply {
    std::optional<int> status;
    std::optional<std::string> body;
    bool ioError = false;
};

Reply send(plat::CurlHttpClient& client, const std::string& url, const std::string& key,
           const nlohmann::json& fields) {
    plat::HttpRequest request{"POST", url, {{"Content-type", "application/json"}}, {}};
    request.body = plat::base64Encode(plat::desEcbEncrypt(key, fields.dump()));
    auto reply = std::make_shared<Reply>();
    bool done = false;
    plat::HttpHandlers h;
    h.onStatus = [reply](int s) { reply->status = s; };
    h.onComplete = [reply, &done](const std::string& body) {
        reply->body = body;
        done = true;
    };
    h.onIOError = [reply, &done](const std::string&) {
        reply->ioError = true;
        done = true;
    };
    std::string refusal;
    auto load = client.start(request, h, refusal);
    EXPECT_NE(load, nullptr) << refusal;
    for (int i = 0; load && i < 2000 && !done; ++i) {
        client.waitForActivity(50);
        client.poll();
    }
    EXPECT_TRUE(done);
    return *reply;
}

nlohmann::json open(const std::string& key, const Reply& reply) {
    EXPECT_EQ(reply.status, 200);
    auto bytes = plat::base64Decode(reply.body.value_or(""));
    if (!bytes) return {};
    auto plain = plat::desEcbDecrypt(key, *bytes);
    if (!plain) return {};
    return nlohmann::json::parse(*plain, nullptr, false);
}

TEST(GameServerRoundTrip, SignUpAndSignInOverLoopbackThenAStoppedServerIsAnIOError) {
    ASSERT_TRUE(std::filesystem::exists(serverExecutable()))
        << "build the quenbo-gameserver target first: " << serverExecutable();
    const auto settingsFile = plat::Settings::sourceTreeFile();
    const std::string key = plat::Settings::load(settingsFile)->text("CIPHER_KEY");

    ServerProcess server;
    ASSERT_TRUE(server.start(settingsFile.string()));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string uuid = "00C0FFEE12345678";
    {
        // Its own scope: the client's kept-alive connection closes before the server stops.
        plat::CurlHttpClient client;

        auto signup = open(key, send(client, base + "/users/signup", key,
                                     {{"uuid", uuid}, {"name", "Tester"}, {"device", "ANDROID"}}));
        EXPECT_EQ(signup.value("result", 0), 1) << signup.dump();

        auto signin =
            open(key, send(client, base + "/users/signin", key,
                           {{"uuid", uuid}, {"device", "ANDROID"}, {"version", "1.0.0"}}));
        EXPECT_EQ(signin.value("result", 0), 1);
        ASSERT_TRUE(signin.contains("token"));
        EXPECT_FALSE(signin["token"].get<std::string>().empty());
    }

    std::string problem;
    EXPECT_TRUE(server.stop(problem)) << problem;
    if (problem.empty()) std::filesystem::remove(server.log());
    plat::CurlHttpClient client;
    auto gone = send(client, base + "/users/signin", key, {{"uuid", uuid}});
    EXPECT_TRUE(gone.ioError);
    EXPECT_FALSE(gone.body.has_value());
}

}  // namespace
