// The opening of the steady bot against the pacing of docs/economy.md, in a wide band (half to
// twice the note): a design-table change that makes the first ten minutes far too slow or far
// too fast fails here. tools/balance-report and docs/balance.md hold the exact figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

// What the balance report reads off a run report at a minute since the hospital opened.
struct Figures {
    double purchases = 0;
    double prestige = 0;
    double earned = 0;  // acorns held plus spent on purchases
};

double OpenedAt(const nlohmann::json& report) {
    for (const auto& e : report["progress"]["events"]) {
        if (e["kind"] == "hospital")
            return e["t"].get<double>();
    }
    return 0;
}

Figures At(const nlohmann::json& report, double minute) {
    const double t = OpenedAt(report) + minute * 60;
    Figures f;
    double spent = 0;
    for (const auto& p : report["purchases"]) {
        if (p["t"].get<double>() <= t)
            spent += p["price"].get<double>();
    }
    for (const auto& s : report["progress"]["samples"]) {
        if (s[0].get<double>() > t)
            break;
        f.purchases = s[3].get<double>();
        f.prestige = s[2].get<double>();
        f.earned = s[1].get<double>() + spent;
    }
    return f;
}

TEST(BalanceRun, TheFirstTenMinutesKeepNearThePacingOfTheEconomyNote) {
    e2e::TempDir dir;
    // A first launch: the comic comes before the hospital opens.
    const e2e::GameRun run =
        e2e::Run(dir / "save", 13.5 * 60, {"--autoplay", "--seed", "1", "--guide", "off"});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(run.report.is_object());
    const Figures ten = At(run.report, 10);
    const Figures before = At(run.report, 8);
    const Figures after = At(run.report, 12);
    struct Case {
        const char* what;
        double got;
        double note;  // docs/economy.md, typical player, after 10 minutes
    };
    const std::vector<Case> cases = {
        {"purchases", ten.purchases, 11},
        {"prestige", ten.prestige, 66},
        {"acorns a minute (minutes 8 to 12)", (after.earned - before.earned) / 4, 280},
    };
    for (const Case& c : cases) {
        EXPECT_GE(c.got, c.note / 2) << c.what << " after 10 min, note " << c.note;
        EXPECT_LE(c.got, c.note * 2) << c.what << " after 10 min, note " << c.note;
    }
}

}  // namespace
