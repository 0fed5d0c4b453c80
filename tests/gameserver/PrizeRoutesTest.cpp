/*
 * Drives the prize routes and the admin grant command against one database file. A test grants
 * prizes by calling the command's entry point in-process, then counts, lists and claims them over
 * the sealed routes with the player's token. Replies are checked against the player's balances and
 * the ledger, so a claim has to agree in three places. The fixture's members build on each other
 * in declaration order: path, removal of an old file, server, token.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServerCall.h"
#include "gameserver/Ledger.h"
#include "gameserver/PrizeRoutes.h"

using gstest::call;
using nlohmann::json;

namespace {

constexpr const char* kUuid = "0123456789ABCDEF";

// The server on a database file, so that the admin command can act on the same file.
class Prizes : public ::testing::Test {
  protected:
    // The process id keeps test programs running side by side off each other's file. Tests within
    // one process share the path, hence the removal before and after each.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("prize-test-" + std::to_string(::getpid()) + ".db"))
                           .string();
    // A member only for its side effect: it is initialised before the server below, so the server
    // starts on a fresh file. The comma discards the result of remove, which is false when there
    // was nothing to delete.
    bool cleared = (std::filesystem::remove(path), true);
    std::unique_ptr<gs::GameServer> server =
        std::make_unique<gs::GameServer>(gs::ServerConfig{}, path);
    std::string token = gstest::signUpAndIn(*server, kUuid, "Winner");

    // The server goes first, so that its files are not deleted while it still has them in use. The
    // suffixes are those of SQLite's side files.
    ~Prizes() override {
        server.reset();
        for (const char* end : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(path + end);
    }

    // Returns the command's exit code. The arguments are inserted before any pointer is taken,
    // since inserting moves the strings that argv points into.
    int grant(std::vector<std::string> args) {
        args.insert(args.begin(), {"grant-prize", "--db", path});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return gs::grantPrizeCommand(static_cast<int>(argv.size()), argv.data());
    }
    json amount() { return call(*server, "/users/prize_amount", {{"token", token}}); }
    json list() { return call(*server, "/users/prize_list", {{"token", token}}); }
    // Takes JSON rather than an integer so that a test can also send an id of the wrong type.
    json claim(const json& id) {
        return call(*server, "/users/prize", {{"token", token}, {"prize_id", id}});
    }
};

TEST_F(Prizes, GrantedPrizesAreCountedListedAndPaidOnceEach) {
    EXPECT_EQ(amount(), (json{{"result", 1}, {"prize_amount", 0}}));
    EXPECT_EQ(grant({"--uuid", kUuid, "--coin", "500"}), 0);
    EXPECT_EQ(grant({"--uuid", kUuid, "--coin", "70", "--diamond", "3", "--kind", "0", "--friend",
                     "Amy <b>"}),
              0);
    EXPECT_EQ(amount()["prize_amount"], 2);

    const json l = list();
    ASSERT_EQ(l["result"], 1);
    ASSERT_EQ(l["prizes"].size(), 2u);
    const json first = l["prizes"][0];
    const json second = l["prizes"][1];
    // The first grant named no kind and is listed as item 1; the second passed --kind 0.
    EXPECT_EQ(first["item_id"], 1);
    EXPECT_EQ(first["amount"], 500);
    EXPECT_EQ(second["item_id"], 0);
    EXPECT_EQ(second["friend"], "Amy <b>");
    EXPECT_EQ(second["uuid"], kUuid);
    const std::string date = first["create_date"];
    EXPECT_EQ(date.size(), std::string("2014-07-20T15:04:05.000Z").size()) << date;
    EXPECT_EQ(date.back(), 'Z');

    // Copied after both grants, so the sums below measure the claim alone: 70 coins and 3
    // diamonds.
    const auto before = *server->player(kUuid);
    const json r = claim(second["id"]);
    EXPECT_EQ(r, (json{{"result", 1},
                       {"prize_id", second["id"]},
                       {"player_coin", before.coin + 70},
                       {"player_diamond", before.diamond + 3}}));
    EXPECT_EQ(amount()["prize_amount"], 1);
    EXPECT_EQ(list()["prizes"].size(), 1u);
    const auto rows = server->ledger(kUuid);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back().reason, gs::reason::kPrize);
    // Claimed again (a lost reply): the same answer, nothing more paid.
    EXPECT_EQ(claim(second["id"]), r);
    EXPECT_EQ(server->player(kUuid)->coin, before.coin + 70);
    EXPECT_EQ(server->ledger(kUuid).size(), rows.size());
}

TEST_F(Prizes, AClaimOfAnotherPlayersOrAnUnknownPrizeIsRefused) {
    gstest::signUpAndIn(*server, "FEDCBA9876543210", "Other");
    ASSERT_EQ(grant({"--uuid", "FEDCBA9876543210", "--coin", "500"}), 0);
    // The other player's token replaced nothing of ours; their prize is id 1.
    EXPECT_EQ(claim(1)["result"], gs::code::kNoSuchPrize);
    // An id that was never granted gets the same code as another player's prize, so the reply does
    // not tell the two apart.
    EXPECT_EQ(claim(999)["result"], gs::code::kNoSuchPrize);
    EXPECT_EQ(claim("1")["result"], gs::code::kBadRequest);
}

TEST_F(Prizes, TheGrantCommandRefusesWhatItCannotKeep) {
    // Exit code 1 is for a command that reads well but cannot be carried out, 2 for arguments that
    // are wrong in themselves.
    EXPECT_EQ(grant({"--uuid", "NOSUCHACCOUNT000", "--coin", "5"}), 1);
    EXPECT_EQ(grant({"--uuid", kUuid, "--coin", "-5"}), 2);
    EXPECT_EQ(grant({"--uuid", kUuid, "--coin", "5x"}), 2);
    EXPECT_EQ(grant({"--coin", "5"}), 2);
    EXPECT_EQ(grant({"--uuid", kUuid, "--colour", "5"}), 2);
    // Built by hand because grant() puts in the fixture's own path.
    std::vector<std::string> elsewhere = {"grant-prize", "--db", path + ".typo", "--uuid", kUuid};
    std::vector<char*> argv;
    for (auto& a : elsewhere) argv.push_back(a.data());
    EXPECT_EQ(gs::grantPrizeCommand(static_cast<int>(argv.size()), argv.data()), 1);
    EXPECT_FALSE(std::filesystem::exists(path + ".typo")) << "no new database made";
    EXPECT_EQ(amount()["prize_amount"], 0);
}

}  // namespace
