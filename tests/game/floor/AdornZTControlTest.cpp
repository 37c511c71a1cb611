/*
 * Follows one patient at a desk from sitting down, through the hand-over of the medicine, to
 * payment and leaving. Open builds the clinic from adjusted tables and steps until the patient is
 * seated; the tests then call the desk directly and step the world. The static tutorial index
 * decides whether a finished medicine may be used, so each test sets it before the hand-over.
 */
#include <gtest/gtest.h>

#include "GuestTestSupport.h"
#include "engine/core/Time.h"
#include "game/framework/GuideManager.h"
#include "game/run/RunState.h"

using guesttest::Clinic;
using guesttest::Json;

namespace {

// A desk with a patient sitting at it; the medicine is handed over by hand.
class AdornZTControlTest : public ::testing::Test {
  protected:
    // The tables are replaced before the clinic is built from them. Each illness row gets the same
    // UseTime, so the timing does not depend on which illness the patient has.
    void Open(int useTime) {
        guesttest::UseTables(
            {{"Customer", guesttest::OnlyType100(-1, "")}, {"Illness", [useTime](Json& rows) {
                                                                for (Json& row : rows)
                                                                    row["UseTime"] = useTime;
                                                            }}});
        clinic.Build();
        // Below 30, the step a finished medicine waits for, so a test has to raise it before the
        // patient can be treated.
        GuideManager::guideIndex = 0;
        desk = clinic.AddDesk(100, -1);
        world.StepFrames(2);
        clinic.guests->SpawnGuest();
        guest = clinic.Patients().front();
        // A failed assertion in a helper leaves only the helper; the calling test carries on.
        ASSERT_TRUE(clinic.StepUntil([this] { return guest->isOnTable; }, 20));
    }
    // Picture 0 is the open screen and picture 1 the closed one. With both shown or both hidden,
    // neither this check nor ScreenClosed holds, so the two are not opposites.
    bool ScreenOpen() const {
        return desk->spriteRenderers[0]->gameObject().activeSelf() &&
               !desk->spriteRenderers[1]->gameObject().activeSelf();
    }
    bool ScreenClosed() const {
        return !desk->spriteRenderers[0]->gameObject().activeSelf() &&
               desk->spriteRenderers[1]->gameObject().activeSelf();
    }

    // Declared before `clinic`, which is built from it and is therefore destroyed first.
    floortest::FloorWorld world;
    Clinic clinic{world};
    AdornZTControl* desk = nullptr;
    GuestControl* guest = nullptr;
};

TEST_F(AdornZTControlTest, TheDoctorExaminesBehindTheClosedScreenUntilThePatientStandsUp) {
    Open(2);
    EXPECT_TRUE(desk->tableState);
    EXPECT_EQ(desk->guestControl, guest);
    EXPECT_TRUE(ScreenClosed());
    EXPECT_EQ(desk->figure_yisheng->CurrentName(), "kanzhen");
    guest->MakingMec();
    GuideManager::guideIndex = 30;
    desk->MakingDoneDrug(guest->randomillness);
    EXPECT_TRUE(desk->glass->gameObject().activeSelf());
    EXPECT_EQ(desk->drugIcon->sprite, "Textures/Catalogue/Illness/bz_0");
    // The desk becomes free when the patient stands up, and the screen, the doctor and the patient
    // link are checked right at that moment.
    ASSERT_TRUE(clinic.StepUntil([this] { return !desk->tableState; }, 5));
    EXPECT_TRUE(ScreenOpen());
    EXPECT_EQ(desk->figure_yisheng->CurrentName(), "daiji");
    EXPECT_EQ(desk->guestControl, nullptr);
    EXPECT_TRUE(desk->glass->gameObject().activeSelf()) << "left active, fully transparent";
    EXPECT_FLOAT_EQ(desk->glass->color.a, 0);
}

struct UseCase {
    int useTime;
    double before;  // seconds after the hand-over: not paid yet
    double after;   // paid
};

class AdornZTControlUse : public AdornZTControlTest,
                          public ::testing::WithParamInterface<UseCase> {};

// UseTime 0 still shows the medicine for the two fades, 0.3 s in all.
TEST_P(AdornZTControlUse, ShowsTheMedicineForItsUseTimePlusTwoFades) {
    // With UseTime 2 the payment falls at 2 + 0.3 = 2.3 s, between the checks at 2.25 s and 2.35
    // s.
    const UseCase c = GetParam();
    Open(c.useTime);
    GuideManager::guideIndex = 30;
    desk->MakingDoneDrug(guest->randomillness);
    world.StepSeconds(c.before);
    EXPECT_EQ(RunState::Instance().patients.treated, 0);
    // Only the difference is stepped, since `before` has already passed.
    world.StepSeconds(c.after - c.before);
    EXPECT_EQ(RunState::Instance().patients.treated, 1);
}

INSTANTIATE_TEST_SUITE_P(UseTimes, AdornZTControlUse,
                         ::testing::Values(UseCase{0, 0.25, 0.35}, UseCase{2, 2.25, 2.35}));

TEST_F(AdornZTControlTest, AFinishedMedicineWaitsForTutorialStep30) {
    Open(1);
    GuideManager::guideIndex = 29;
    desk->MakingDoneDrug(guest->randomillness);
    // Far longer than the 1.3 s the treatment takes, so the wait for the tutorial must not use up
    // any of it.
    world.StepSeconds(5);
    EXPECT_FALSE(desk->glass->gameObject().activeSelf());
    EXPECT_EQ(RunState::Instance().patients.treated, 0);
    GuideManager::guideIndex = 30;
    // One frame is enough for the desk to notice the new step and show the medicine.
    world.StepFrames(1);
    EXPECT_TRUE(desk->glass->gameObject().activeSelf());
    // UseTime 1 and the two fades make 1.3 s, which leaves a margin of 0.1 s.
    world.StepSeconds(1.4);
    EXPECT_EQ(RunState::Instance().patients.treated, 1);
}

}  // namespace
