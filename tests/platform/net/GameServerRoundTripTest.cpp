// The real transport against the local game server on a loopback port, and the server's
// admin command that makes prize codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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

// Starts the server executable with these arguments, its standard output on a pipe (the
// read end in `out`) and its standard error in `log`; -1 when it could not be started.
pid_t spawnServer(const std::vector<std::string>& args, const std::filesystem::path& log,
                  int& out) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string exe = serverExecutable().string();
    std::vector<std::string> all{exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (rc != 0) {
        close(pipeEnds[0]);
        return -1;
    }
    out = pipeEnds[0];
    return pid;
}

// The sanitizer reports among the lines of a standard error file.
std::string sanitizerReport(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string line, report;
    while (std::getline(in, line)) {
        if (isSanitizerReport(line)) report += line + "\n";
    }
    return report;
}

// quenbo-gameserver --port 0, started by this test and stopped by its process id; its
// standard error goes to a file of its own, read once it has exited.
class ServerProcess {
  public:
    bool start(const std::string& settingsFile, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--port", "0", "--settings", settingsFile};
        args.insert(args.end(), more.begin(), more.end());
        int out = -1;
        pid_ = spawnServer(args, log_, out);
        if (pid_ <= 0) return false;
        // The first line names the bound port: "listening on 127.0.0.1:PORT".
        std::string line;
        char c;
        while (read(out, &c, 1) == 1 && c != '\n') line += c;
        close(out);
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
        const std::string report = sanitizerReport(log_);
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

// One run of the server executable as a command: its exit code and standard output, and in
// `problem` what went wrong beside (it could not start, died of a signal, or its standard
// error holds a sanitizer report).
struct CommandRun {
    int exit = -1;
    std::string out;
    std::string problem;
};

CommandRun runServerCommand(const std::vector<std::string>& args) {
    const auto log = std::filesystem::path(QUENBO_TEST_BINARY_DIR) /
                     ("gameserver-command-" + std::to_string(getpid()) + ".log");
    CommandRun run;
    int out = -1;
    const pid_t pid = spawnServer(args, log, out);
    if (pid <= 0) {
        run.problem = "the server could not be started";
        return run;
    }
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out, buffer, sizeof buffer)) > 0) run.out.append(buffer, buffer + n);
    close(out);
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) {
        run.problem = "the server could not be waited for";
    } else if (WIFSIGNALED(status)) {
        run.problem = "the server died of signal " + std::to_string(WTERMSIG(status));
    } else {
        run.exit = WEXITSTATUS(status);
    }
    run.problem += sanitizerReport(log);
    if (run.problem.empty()) {
        std::filesystem::remove(log);
    } else {
        run.problem += " (its standard error: " + log.string() + ")";
    }
    return run;
}

struct Reply {
    std::optional<int> status;
    std::optional<std::string> body;
    bool ioError = false;
};

Reply sendRaw(plat::CurlHttpClient& client, plat::HttpRequest request) {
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

Reply send(plat::CurlHttpClient& client, const std::string& url, const std::string& key,
           const nlohmann::json& fields) {
    plat::HttpRequest request{"POST", url, {{"Content-type", "application/json"}}, {}};
    request.body = plat::base64Encode(plat::desEcbEncrypt(key, fields.dump()));
    return sendRaw(client, request);
}

// A Graph answer: plain JSON.
nlohmann::json graph(plat::CurlHttpClient& client, const std::string& method,
                     const std::string& url, const std::string& form = "") {
    const Reply reply = sendRaw(client, {method, url, {}, form});
    EXPECT_EQ(reply.status, 200) << url;
    return nlohmann::json::parse(reply.body.value_or(""), nullptr, false);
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

TEST(GameServerRoundTrip, TheGraphsLinksNameThePortTheServerListensOn) {
    ASSERT_TRUE(std::filesystem::exists(serverExecutable()))
        << "build the quenbo-gameserver target first: " << serverExecutable();
    const auto settingsFile = plat::Settings::sourceTreeFile();
    ServerProcess server;
    // A free port: not the one of the settings' Graph address.
    ASSERT_TRUE(server.start(settingsFile.string()));
    const std::string graphAt = "http://127.0.0.1:" + std::to_string(server.port()) + "/graph";
    {
        plat::CurlHttpClient client;
        const auto login = graph(client, "POST", graphAt + "/device/login", "client_id=0");
        EXPECT_EQ(login.value("verification_uri", ""), graphAt + "/device");
        graph(client, "GET",
              graphAt + "/device?user_code=" + login.value("user_code", "") +
                  "&email=ann@example.com");
        const auto token = graph(client, "POST", graphAt + "/device/login_status",
                                 "code=" + login.value("code", ""));
        const auto page = graph(
            client, "GET", graphAt + "/me/friends?access_token=" + token.value("access_token", ""));
        ASSERT_TRUE(page.is_object());
        const std::string next = page["paging"].value("next", "");
        EXPECT_EQ(next.rfind(graphAt + "/me/friends?", 0), 0u) << next;
        const std::string picture = page["data"][0]["picture"]["data"].value("url", "");
        EXPECT_EQ(picture.rfind(graphAt + "/100002/picture", 0), 0u) << picture;
    }
    std::string problem;
    EXPECT_TRUE(server.stop(problem)) << problem;
    if (problem.empty()) std::filesystem::remove(server.log());
}

// A database file of this test's own, removed with its journals when the test ends.
struct DatabaseFile {
    std::string path = (std::filesystem::path(QUENBO_TEST_BINARY_DIR) /
                        ("prize-command-" + std::to_string(getpid()) + ".db"))
                           .string();
    DatabaseFile() { clear(); }
    ~DatabaseFile() { clear(); }
    void clear() const {
        for (const char* end : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(path + end);
    }
};

bool isCode(const std::string& code) {
    return code.size() == 18 && std::all_of(code.begin(), code.end(), [](char c) {
               return std::isupper(static_cast<unsigned char>(c)) ||
                      std::isdigit(static_cast<unsigned char>(c));
           });
}

TEST(GameServerCommand, MakePrizeCodePrintsACodeThatTheServerThenPaysFromThatDatabase) {
    ASSERT_TRUE(std::filesystem::exists(serverExecutable()))
        << "build the quenbo-gameserver target first: " << serverExecutable();
    const auto settingsFile = plat::Settings::sourceTreeFile();
    const std::string key = plat::Settings::load(settingsFile)->text("CIPHER_KEY");
    const DatabaseFile db;

    // Prints the new code alone on one line.
    auto make = [&](std::vector<std::string> terms) {
        terms.insert(terms.begin(), {"make-prize-code", "--db", db.path});
        const auto run = runServerCommand(terms);
        EXPECT_EQ(run.problem, "");
        EXPECT_EQ(run.exit, 0) << run.out;
        if (run.out.empty() || run.out.back() != '\n') return "<no line in: " + run.out + ">";
        return run.out.substr(0, run.out.size() - 1);
    };
    const std::string paying = make({"--coin", "5000", "--diamond", "3"});
    const std::string single = make({"--coin", "100", "--limit", "1"});
    const std::string expired = make({"--diamond", "1", "--expires", "1"});  // 1970
    for (const auto& code : {paying, single, expired}) EXPECT_TRUE(isCode(code)) << code;
    EXPECT_NE(paying, single);
    EXPECT_NE(single, expired);

    ServerProcess server;
    ASSERT_TRUE(server.start(settingsFile.string(), {"--db", db.path}));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    {
        plat::CurlHttpClient client;
        auto signIn = [&](const std::string& uuid, const std::string& name) {
            send(client, base + "/users/signup", key,
                 {{"uuid", uuid}, {"name", name}, {"device", "ANDROID"}});
            auto in =
                open(key, send(client, base + "/users/signin", key,
                               {{"uuid", uuid}, {"device", "ANDROID"}, {"version", "1.0.0"}}));
            return in.value("token", std::string());
        };
        const std::string ann = signIn("00C0FFEE0000A001", "Ann");
        const std::string bob = signIn("00C0FFEE0000B002", "Bob");
        ASSERT_FALSE(ann.empty());
        ASSERT_FALSE(bob.empty());
        const struct {
            const char* what;
            std::string token, sn;
            int result;
        } draws[] = {
            {"the paying code", ann, paying, 1},
            {"the paying code drawn again", ann, paying, -6},
            {"the code of one draw", bob, single, 1},
            {"the code of one draw by another", ann, single, -8},
            {"the expired code", ann, expired, -7},
        };
        std::vector<nlohmann::json> replies;
        for (const auto& d : draws) {
            replies.push_back(open(
                key, send(client, base + "/prize/draw", key, {{"token", d.token}, {"sn", d.sn}})));
            EXPECT_EQ(replies.back().value("result", 0), d.result) << d.what;
        }
        EXPECT_EQ(replies[0].value("coin", 0), 5000);
        EXPECT_EQ(replies[0].value("diamond", 0), 3);
        EXPECT_EQ(replies[2].value("coin", 0), 100);
    }
    std::string problem;
    EXPECT_TRUE(server.stop(problem)) << problem;
    if (problem.empty()) std::filesystem::remove(server.log());
}

TEST(GameServerCommand, MakePrizeCodeRefusesTermsItCannotKeepAndMakesNoCode) {
    ASSERT_TRUE(std::filesystem::exists(serverExecutable()))
        << "build the quenbo-gameserver target first: " << serverExecutable();
    const DatabaseFile db;
    const struct {
        const char* what;
        std::vector<std::string> terms;
    } cases[] = {
        {"no database", {}},
        {"a database without its file", {"--db"}},
        {"a negative amount", {"--db", db.path, "--coin", "-5"}},
        {"coins past the bound", {"--db", db.path, "--coin", "2000000001"}},
        {"the largest integer of coins", {"--db", db.path, "--coin", "9223372036854775807"}},
        {"diamonds past the bound", {"--db", db.path, "--diamond", "9223372036854775807"}},
        {"an amount that is no number", {"--db", db.path, "--diamond", "3x"}},
        {"a limit past the largest", {"--db", db.path, "--limit", "2147483648"}},
        {"a limit that would wrap round to 1", {"--db", db.path, "--limit", "4294967297"}},
        {"an option without its value", {"--db", db.path, "--expires"}},
        {"an unknown option", {"--db", db.path, "--colour", "5"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"make-prize-code"};
        args.insert(args.end(), c.terms.begin(), c.terms.end());
        const auto run = runServerCommand(args);
        EXPECT_EQ(run.problem, "") << c.what;
        EXPECT_EQ(run.exit, 2) << c.what;
        EXPECT_EQ(run.out, "") << c.what << ": no code printed";
    }
    EXPECT_FALSE(std::filesystem::exists(db.path)) << "no database was opened";
}

}  // namespace
