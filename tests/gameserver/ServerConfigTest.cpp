/*
 * These tests write small JSON settings files into the test's temporary directory and load each
 * into a fresh gs::ServerConfig through gs::loadSettingsFile. They then compare the fields the
 * load set, or the message of the exception it threw. One test also builds a gs::GameServer from
 * the loaded config, to show that the key read from the file is the one requests are opened with.
 * Files are reused by name, so a case has to load its file before the next case writes its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServerCall.h"
#include "gameserver/ServerConfig.h"

namespace {

// The stream is a temporary, so the file is flushed and closed at the end of that statement,
// before the caller gets the path. An earlier file of the same name is truncated.
std::string writeSettings(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(ServerConfig, ReadsTheKeyAndThePortOfTheClientSettings) {
    gs::ServerConfig config;
    gs::loadSettingsFile(writeSettings("gs_settings_ok.json",
                                       R"({"CIPHER_KEY": "87654321",
                                           "SERVER_URL": "http://127.0.0.1:8787"})"),
                         config);
    EXPECT_EQ(config.cipherKey, "87654321");
    EXPECT_EQ(config.settingsPort, 8787);

    gs::GameServer server(config);
    const auto reply = gstest::openReply(
        server.handle(gstest::request("/version/", {{"language", "en"}}, "87654321")), "87654321");
    EXPECT_EQ(reply["result"], 1);
    // This request names no key, so the helper's default is used, and the server must answer 400
    // because its config now holds another key.
    EXPECT_EQ(server.handle(gstest::request("/version/", {{"language", "en"}})).status, 400)
        << "the default key no longer opens requests";
}

TEST(ServerConfig, UnusableSettingsStopWithAMessageNamingFileAndKey) {
    struct Case {
        const char* what;
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"short key", R"({"CIPHER_KEY": "1234"})", "CIPHER_KEY"},
        {"key not a text", R"({"CIPHER_KEY": 35716248})", "CIPHER_KEY"},
        {"not JSON", "{", "not a JSON object"},
        {"not an object", "[]", "not a JSON object"},
    };
    for (const auto& c : cases) {
        const std::string path = writeSettings("gs_settings_bad.json", c.text);
        gs::ServerConfig config;
        try {
            gs::loadSettingsFile(path, config);
            // Reached only if the load returned without throwing. It records the failure and lets
            // the remaining cases run.
            ADD_FAILURE() << c.what;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.what;
        }
        // A refused file must leave the config's initial key in place. The number in the second
        // case has the same digits as that key, so there only the exception shows that it was
        // refused.
        EXPECT_EQ(config.cipherKey, "35716248") << c.what;
    }
    gs::ServerConfig config;
    EXPECT_THROW(gs::loadSettingsFile(::testing::TempDir() + "gs_no_such.json", config),
                 std::runtime_error);
}

TEST(ServerConfig, PortOnlyFromAnAddressThatNamesOne) {
    // Port 0 stands for "none named". The colons inside [::1] are not a port separator, 99999 is
    // above the highest port 65535, and the last address has a port but no scheme.
    const std::pair<const char*, int> cases[] = {
        {"http://127.0.0.1:8787", 8787}, {"http://127.0.0.1:9000/api", 9000},
        {"http://127.0.0.1", 0},         {"http://[::1]/x", 0},
        {"http://h:99999", 0},           {"127.0.0.1:80", 0},
    };
    for (const auto& [url, port] : cases) {
        gs::ServerConfig config;
        gs::loadSettingsFile(writeSettings("gs_settings_port.json",
                                           std::string(R"({"SERVER_URL": ")") + url + "\"}"),
                             config);
        EXPECT_EQ(config.settingsPort, port) << url;
    }
}

TEST(ServerConfig, TheGraphsAddressComesFromTheSettingsWithThePortServedOn) {
    // The address is split into origin and path, and the path loses its query and trailing slash:
    // "/fb/?x=1" gives "/fb".
    const struct {
        const char* url;
        const char* origin;
        const char* path;
        const char* served;  // with the port 40000
    } cases[] = {
        {"http://127.0.0.1:8787/graph", "http://127.0.0.1:8787", "/graph",
         "http://127.0.0.1:40000"},
        {"http://localhost/fb/?x=1", "http://localhost", "/fb", "http://localhost:40000"},
        {"http://[::1]:8787/graph", "http://[::1]:8787", "/graph", "http://[::1]:40000"},
        {"http://[::1]/graph", "http://[::1]", "/graph", "http://[::1]:40000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        gs::ServerConfig config;
        gs::loadSettingsFile(
            writeSettings("gs_settings_graph.json",
                          std::string(R"({"FACEBOOK_GRAPH_URL": ")") + c.url + "\"}"),
            config);
        EXPECT_EQ(config.graphOrigin, c.origin);
        EXPECT_EQ(config.graphPath, c.path);
        EXPECT_EQ(gs::withPort(config.graphOrigin, 40000), c.served);
    }
}

}  // namespace
