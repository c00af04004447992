/*
 * Checks two values that grow by a rate per second of scene time, one held as an IdleNumber and
 * one as a 64-bit integer. A read works from a starting value, the time since it was set and the
 * rate; setting the value or the rate starts afresh from the current moment, while a capacity only
 * limits what is read. The fixture drives the static clock Time, which the tests share, so a test
 * builds its object, advances with Frame and then reads.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/IdleNumber.h"
#include "core/IdlingInt.h"
#include "core/IdlingValue.h"
#include "engine/time/Time.h"

using engine::Time;
using game::IdleNumber;
using game::IdlingInt;
using game::IdlingValue;

namespace {

// A scene clock without a scene: each Frame() starts a new frame `seconds` later.
class AccruingTest : public testing::Test {
protected:
    // The zero-length frame gives each test a current frame at the start of the clock before any
    // object is built.
    void SetUp() override {
        Time::ResetForScene();
        Frame(0.0f);
    }
    // The clock is static and outlives the fixture, so it is reset for whatever test runs next.
    void TearDown() override { Time::ResetForScene(); }
    static void Frame(float seconds) { Time::BeginFrame(seconds); }
};

using IdlingValueTest = AccruingTest;
using IdlingIntTest = AccruingTest;

}  // namespace

TEST_F(IdlingValueTest, AccruesAtItsRateAndReadsOncePerFrame) {
    const IdlingValue credits(IdleNumber(100), IdleNumber(2));
    // Held by reference on purpose: a second read in the same frame must return the same object,
    // which the address and Equals checks below confirm.
    const IdleNumber& first = credits.current();
    EXPECT_TRUE(first == 100);
    EXPECT_EQ(&credits.current(), &first);
    EXPECT_TRUE(credits.current().Equals(first));

    Frame(1.5f);
    // 100 + 2 * 1.5 = 103.
    EXPECT_TRUE(credits.current() == 103);
    const IdleNumber viaConversion = credits;
    EXPECT_TRUE(viaConversion == 103);
    EXPECT_EQ(credits.ToString(), "103");

    const IdlingValue empty;
    Frame(10.0f);
    EXPECT_TRUE(empty.current() == 0);
    EXPECT_FALSE(empty.capacity().has_value());
}

TEST_F(IdlingValueTest, CapacityHoldsTheValueWithoutLosingTheAccrual) {
    IdlingValue pool(IdleNumber(0), IdleNumber(10), IdleNumber(25));
    Frame(3.0f);
    const IdleNumber& capped = pool.current();
    // current() hands out a reference to the stored capacity when the limit applies: 10 * 3 = 30
    // is above 25.
    EXPECT_EQ(&capped, &*pool.capacity());  // the capacity instance itself
    EXPECT_TRUE(capped == 25);
    Frame(1.0f);
    EXPECT_TRUE(pool.current() == 25);

    pool.setCapacity(IdleNumber(100));
    // Four seconds at 10 make 40. Time spent at the cap still counts, because the cap limits the
    // reading and not the accrual.
    EXPECT_TRUE(pool.current() == 40);  // continues from the epoch, not from the cap

    // A negative capacity means no limit, the same as std::nullopt below. After 104 seconds in
    // all, the value is 1040.
    pool.setCapacity(IdleNumber(-1));
    EXPECT_FALSE(pool.capacity().has_value());
    Frame(100.0f);
    EXPECT_TRUE(pool.current() == 1040);
    pool.setCapacity(std::nullopt);
    EXPECT_FALSE(pool.capacity().has_value());
}

TEST_F(IdlingValueTest, ReBasingWhileCappedStartsFromTheCap) {
    IdlingValue pool(IdleNumber(0), IdleNumber(10), IdleNumber(25));
    Frame(5.0f);
    // Changing the rate takes the current reading as the new start, and that reading is the capped
    // 25, not the accrued 50. Five seconds at 1 then give 30.
    pool.setRateOfChange(IdleNumber(1));
    pool.setCapacity(IdleNumber(1000));
    Frame(5.0f);
    EXPECT_TRUE(pool.current() == 30);
}

TEST_F(IdlingValueTest, WritesReBaseAndKeepTheValueContinuous) {
    IdlingValue credits(IdleNumber(0), IdleNumber(2));
    Frame(10.0f);
    const IdleNumber before = credits.current();
    // The 20 accrued so far becomes the new start, so the value does not jump. Two seconds at 5
    // then give 30.
    credits.setRateOfChange(IdleNumber(5));
    EXPECT_TRUE(credits.current() == before);
    EXPECT_TRUE(credits.rateOfChange() == 5);
    Frame(2.0f);
    EXPECT_TRUE(credits.current() == 30);

    credits.setCurrent(IdleNumber(1e24));
    EXPECT_TRUE(credits.current() == IdleNumber(1e24));  // at once, in the same frame
    Frame(1.0f);
    // At exponent 6 the added 5 is too small to change the mantissa. The expected value is built
    // with the same addition, so both sides round alike.
    EXPECT_TRUE(credits.current() == IdleNumber(1e24) + IdleNumber(5));
}

TEST_F(IdlingValueTest, FastForwardAddsTheTimeAway) {
    IdlingValue credits(IdleNumber(50), IdleNumber(2));
    EXPECT_TRUE(credits.current() == 50);
    // Adds the accrual at once without a new frame, even though this frame's value has already
    // been read. The capped object below would reach 7200 and stops at 5000.
    credits.FastForward(3600);
    EXPECT_TRUE(credits.current() == 50 + 2 * 3600);

    IdlingValue capped(IdleNumber(0), IdleNumber(2), IdleNumber(5000));
    capped.FastForward(3600);
    EXPECT_TRUE(capped.current() == 5000);
}

// The sum is kept in double and cut only when read: 10 + 1.5 gives 11. A sum of -1.5 gives -1,
// where rounding down would give -2.
TEST_F(IdlingIntTest, AccruesInDoubleAndTruncatesTowardZero) {
    struct Case {
        std::int64_t value;
        double rate;
        float seconds;
        std::int64_t expected;
    } cases[] = {{10, 0.5, 3.0f, 11}, {0, -0.5, 3.0f, -1}, {7, 0.0, 100.0f, 7}, {0, 1.0, 0.5f, 0}};
    for (const auto& c : cases) {
        // Restarted before each object is built, so the time it has accrued is just c.seconds.
        Time::ResetForScene();
        const IdlingInt workers(c.value, c.rate);
        Frame(c.seconds);
        EXPECT_EQ(workers.current(), c.expected) << c.value << " + " << c.rate;
        EXPECT_EQ(static_cast<std::int64_t>(workers), c.expected);
    }
}

TEST_F(IdlingIntTest, IncrementShowsAtOnceInTheSameFrame) {
    IdlingInt workers(3, 1.0);
    EXPECT_EQ(workers.current(), 3);
    ++workers;
    EXPECT_EQ(workers.current(), 4);
    // The postfix form returns the value from before the increment, and the next read already
    // shows 5.
    EXPECT_EQ(workers++, 4);
    EXPECT_EQ(workers.current(), 5);
    EXPECT_EQ(workers.ToString(), "5");
    Frame(2.0f);
    EXPECT_EQ(workers.current(), 7);
}

TEST_F(IdlingIntTest, CapacityRateAndEpochWrites) {
    IdlingInt workers(0, 2.0, 5);
    Frame(10.0f);
    EXPECT_EQ(workers.current(), 5);
    workers.setCapacity(100);
    // Ten seconds at 2 make 20, which the capacity of 5 had hidden.
    EXPECT_EQ(workers.current(), 20);
    // Any negative capacity reads back as -1, the value for no limit.
    workers.setCapacity(-7);
    EXPECT_EQ(workers.capacity(), -1);

    // The new rate starts from 20, so four seconds at 0.25 add 1.
    workers.setRateOfChange(0.25);
    EXPECT_EQ(workers.current(), 20);
    Frame(4.0f);
    EXPECT_EQ(workers.current(), 21);

    workers.setCurrent(2);
    EXPECT_EQ(workers.current(), 2);
    // Eight seconds at the rate of 0.25 add 2 to the 2 just set.
    workers.FastForward(8);
    EXPECT_EQ(workers.current(), 4);
}
