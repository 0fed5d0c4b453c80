#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A check over every trace line of a test program: nothing a reader could act as the player
// with (the cipher key, a token the server issued, a receipt, a signature, an access token,
// a prize code) may appear in one. The harness hands in what each run issued when it ends; the
// program's environment (tests/e2e/TraceCheck.cpp) reports what it found when the program ends.
namespace testing_support {

class TraceSecrets {
  public:
    // Starts keeping every trace line; off until then, so other programs keep nothing.
    static void watch();
    static bool watching();
    // Number of lines kept so far: where a run's lines start.
    static std::size_t mark();
    // Checks the lines from `from` on against these secrets (shorter than 8 characters are
    // skipped: they would match by chance), records every line that holds one, and lets the
    // checked lines go (a long run would otherwise keep them all).
    static void check(std::size_t from, const std::vector<std::string>& secrets);
    // The secret-looking texts of a request's fields: tokens, receipts and their parts,
    // signatures, access tokens, prize codes.
    static void collect(const nlohmann::json& fields, std::vector<std::string>& into);
    // "secret kind: line" for every line that held one.
    static const std::vector<std::string>& findings();
    // Removes and gives back the findings from index `from` on: for a test of the check
    // itself, whose planted lines must not fail the program.
    static std::vector<std::string> takeFindings(std::size_t from);
};

}  // namespace testing_support
