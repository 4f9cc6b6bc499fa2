/*
 * Pins down the rotation, interpolation, vector and colour helpers with hand-worked values and
 * with properties such as round trips, shortest turns and no overshoot. Many tests run a table of
 * cases through one loop, with a trace or message that identifies the failing row. Rotations are
 * compared by the angle between them and Euler angles by their shortest difference, since
 * different numbers can stand for the same turn. Those comparisons call angle and deltaAngle,
 * which are themselves under test here, so a change to either can shift results in tests that seem
 * unrelated.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

using namespace math;

// An absolute error per component, suited to values of about unit size; larger values may need a
// wider one passed in.
constexpr float Tolerance = 1e-5f;
const Quat Identity{1, 0, 0, 0};

// Compares component by component, so the total distance may be slightly more than the tolerance.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Measures the turn left between the two, so q and -q count as equal. A NaN angle fails too,
// because no comparison with NaN is true. Passing 0 degrees demands that no turn at all is left.
void expectSameRotation(const Quat& actual, const Quat& expected, float degrees = 1e-3f) {
    EXPECT_LE(angle(actual, expected), degrees)
        << "w " << actual.w << " x " << actual.x << " y " << actual.y << " z " << actual.z;
}

// The upper bound excludes 360 itself, so a value that rounds up to a whole turn must come back as
// 0.
void expectEulerRange(Vec3 e) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
    }
    // Pitch is reported within a quarter turn of level.
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
}

// Goes through deltaAngle so that -30 matches 330, and a value just under 360 matches 0.
void expectSameAngles(Vec3 actual, Vec3 expected, float degrees = 1e-3f) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(deltaAngle(actual[i], expected[i]), 0.0f, degrees) << "axis " << i;
}

TEST(EulerTest, KnownTurnsOfAxes) {
    struct Case {
        Vec3 euler, input, expected;
    };
    // The last two rows depend on the order of turns. Pitch 30 takes Forward to (0, -0.5, 0.866),
    // then yaw 90 carries the z part over to x. With yaw and roll both 90, roll takes Right to Up
    // and yaw leaves it there; yaw first would have ended at -Forward.
    const Case cases[] = {
        {{0, 90, 0}, Forward, Right},                   // yaw right
        {{0, -90, 0}, Forward, -Right},                 // yaw left
        {{0, 180, 0}, Forward, -Forward},               // turn around
        {{90, 0, 0}, Forward, -Up},                     // look down
        {{-90, 0, 0}, Forward, Up},                     // look up
        {{90, 0, 0}, Up, Forward},                      // looking down, the top of the head points forward
        {{0, 0, 90}, Right, Up},                        // roll about Forward
        {{0, 90, 0}, Up, Up},                           // yaw keeps up
        {{30, 90, 0}, Forward, {0.8660254f, -0.5f, 0}}, // pitched down, then turned right in world
        {{0, 90, 90}, Right, Up},                       // roll happens before the yaw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        expectNear(rotate(fromEuler(c.euler), c.input), c.expected);
    }
}

TEST(EulerTest, AppliesRollThenPitchThenYaw) {
    const Vec3 e{30, 45, 60};
    const Quat expected = angleAxis(45, Up) * angleAxis(30, Right) * angleAxis(60, Forward);
    expectSameRotation(fromEuler(e), expected, 1e-4f);
    // The order matters for this case, so the check above really pins it down.
    EXPECT_GT(angle(fromEuler(e), angleAxis(60, Forward) * angleAxis(30, Right) * angleAxis(45, Up)), 10.0f);
    // Swaps only pitch and yaw, while the check before it reverses the whole order.
    EXPECT_GT(angle(fromEuler(e), angleAxis(30, Right) * angleAxis(45, Up) * angleAxis(60, Forward)), 10.0f);
}

TEST(EulerTest, RoundTripReturnsTheSameAngles) {
    // Pitch stays within 90 degrees of level here, because only then can the same three angles
    // come back. Pitch 120 alone would read back as (60, 180, 180), the same rotation written
    // differently. Negative inputs return wrapped, so -30, -45, -170 becomes 330, 315, 190.
    const Vec3 cases[] = {
        {0, 0, 0},         {10, 20, 30}, {45, 135, 225}, {89, 359, 1},   {-30, -45, -170},
        {-89.5f, 10, 350}, {0, 180, 0},  {60, 0, 180},   {0, 0, 359.9f}, {1e-3f, 1e-3f, 1e-3f},
    };
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Quat q = fromEuler(e);
        const Vec3 back = toEuler(q);
        expectEulerRange(back);
        expectSameAngles(back, e);
        // q and -q are one rotation and must read back alike.
        expectSameAngles(toEuler(-q), e);
    }
}

// Pitch runs past a quarter turn here, so the angles may differ from the input and only the
// rebuilt rotation is compared. The steps give 10 pitches, 11 yaws and 7 rolls, 770 rotations in
// total. None of the pitches lands on 90 or -90, which the next test covers.
TEST(EulerTest, AnyRotationReadsBackAsItself) {
    for (float pitch = -180; pitch <= 180; pitch += 37.5f) {
        for (float yaw = -360; yaw <= 360; yaw += 71.25f) {
            for (float roll = -180; roll <= 180; roll += 53.5f) {
                const Quat q = fromEuler({pitch, yaw, roll});
                const Vec3 back = toEuler(q);
                expectEulerRange(back);
                expectSameRotation(fromEuler(back), q);
            }
        }
    }
}

TEST(EulerTest, StableAtAndNearStraightUpOrDown) {
    // The values lie on both sides of the cosine cut-off of 1e-6 in toEuler. At 89.999 degrees the
    // cosine is about 1.7e-5, so yaw is read from the forward vector; at 89.99999 it is below the
    // cut-off and yaw comes from the right vector.
    const float pitches[] = {90,        -90,      270,      89.9f,   89.99f,   89.999f,
                             89.99999f, 90.0001f, -89.999f, 90.001f, 269.9995f};
    const Vec2 turns[] = {{0, 0}, {30, 0}, {0, 30}, {123, -47}, {-170, 170}};
    for (float pitch : pitches) {
        for (Vec2 turn : turns) {
            SCOPED_TRACE(testing::Message() << pitch << " " << turn.x << " " << turn.y);
            const Quat q = fromEuler({pitch, turn.x, turn.y});
            const Vec3 back = toEuler(q);
            expectEulerRange(back);
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(std::isnan(back[i]));
            // Yaw and roll can trade places near vertical, so the rotation is compared instead of
            // the angles. Treating a nearly vertical view as vertical may cost about 2e-6 radians,
            // or 1.1e-4 degrees, which still fits this limit.
            expectSameRotation(fromEuler(back), q, 2e-4f);
        }
    }
}

TEST(EulerTest, StraightDownReportsTheTwistAsYaw) {
    // Looking straight down, yaw and roll turn about the same axis: yaw 40 with roll 10 is yaw 30.
    const Vec3 down = toEuler(fromEuler({90, 40, 10}));
    expectSameAngles(down, {90, 30, 0}, 2e-3f);
    // Looking straight up they add.
    const Vec3 up = toEuler(fromEuler({-90, 40, 10}));
    // Pitch -90 is reported as 270, and the single yaw of 50 stands for both turns, so the
    // original 40 and 10 cannot be recovered.
    expectSameAngles(up, {270, 50, 0}, 2e-3f);
}

TEST(RotationTest, AngleAxisNormalizesTheAxis) {
    expectSameRotation(angleAxis(90, {0, 5, 0}), angleAxis(90, Up), 1e-4f);
    // A zero axis has no direction to turn about and must give no turn, where a plain division by
    // its length would give NaN.
    expectSameRotation(angleAxis(90, Vec3(0)), Identity, 1e-4f);
}

TEST(RotationTest, LookRotationPointsForwardAndKeepsUpUp) {
    struct Case {
        Vec3 forward, up;
    };
    // Some forward and up vectors are not unit length, and some ups are not square to forward,
    // because lookRotation has to normalize and straighten them itself. With Forward and Right,
    // the view ends up rolled onto its side.
    const Case cases[] = {
        {Forward, Up},       {Right, Up},
        {-Forward, Up},      {{1, 1, 1}, Up},
        {{0, -3, 0.5f}, Up}, {{5, 0, 0}, {0, 2, 0}},
        {Forward, Right},    {{0.3f, -0.2f, -0.9f}, {0.1f, 1, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quat q = lookRotation(c.forward, c.up);
        // Checked separately because rotate assumes a unit quaternion; any other length would
        // distort the vectors it turns.
        EXPECT_NEAR(glm::length(q), 1.0f, Tolerance);
        expectNear(rotate(q, Forward), glm::normalize(c.forward));
        // Up ends as close to the wanted up as a vector square to forward can be.
        expectNear(rotate(q, Up), glm::normalize(projectOnPlane(c.up, c.forward)));
    }
    expectSameRotation(lookRotation(Forward), Identity, 1e-4f);
    expectSameRotation(lookRotation(Right), angleAxis(90, Up), 1e-4f);
}

TEST(RotationTest, LookRotationHandlesDegenerateInput) {
    expectSameRotation(lookRotation(Vec3(0)), Identity, 0);
    // Forward along up: any up is as good as another, but the result must still look forward.
    const Vec3 forwards[] = {Up, -Up, {0, 3, 0}, {0, 1, 1e-12f}};
    // The last vector is not exactly parallel to Up, but the sine between them is about 1e-12.
    // That is under the 1e-9 limit in lookRotation, so it takes the same fallback as the exact
    // cases.
    for (Vec3 forward : forwards) {
        const Quat q = lookRotation(forward, Up);
        EXPECT_NEAR(glm::length(q), 1.0f, Tolerance);
        expectNear(rotate(q, Forward), glm::normalize(forward));
    }
    // Looking straight up like a player raising their head: the top of the head points back.
    expectNear(rotate(lookRotation(Up), Up), -Forward);
    // A zero up gives a zero side vector, so this also falls back to the smallest turn from
    // Forward.
    expectNear(rotate(lookRotation(Right, Vec3(0)), Forward), Right);
}

TEST(RotationTest, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vec3 from, to;
    };
    // Exact opposites have a zero cross product and need a chosen axis. For Up to -Up the usual
    // axis near Up vanishes, so Right is used instead. In the last row 1 + cosine is about 5e-15,
    // under the 1e-12 limit, so it is handled as an exact half turn and misses the target by only
    // about 1e-7.
    const Case cases[] = {
        {Forward, Right},       {Forward, Forward},        {{1, 2, 3}, {-2, 0.5f, 4}},
        {{0, 0, 3}, {0, 2, 0}}, {Forward, -Forward},       {Up, -Up},
        {Right, -Right},        {{1, 2, 3}, {-1, -2, -3}}, {{1, 0, 0}, {-1, 1e-7f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z << " -> "
                                        << c.to.x << ", " << c.to.y << ", " << c.to.z);
        const Quat q = fromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, Tolerance);
        expectNear(rotate(q, glm::normalize(c.from)), glm::normalize(c.to));
        // Landing on the target is not enough, since an added twist about the target direction
        // would land there too. The total turn must equal the angle between the vectors.
        EXPECT_NEAR(angle(Identity, q), angle(c.from, c.to), 1e-3f);
    }
    // Turning around keeps an upright object upright.
    expectNear(rotate(fromToRotation(Forward, -Forward), Up), Up);
    expectSameRotation(fromToRotation(Vec3(0), Forward), Identity, 0);
}

TEST(RotationTest, AnglesBetweenRotationsAndVectors) {
    EXPECT_NEAR(angle(Identity, angleAxis(30, {1, 2, 3})), 30.0f, 1e-4f);
    EXPECT_NEAR(angle(angleAxis(10, Up), angleAxis(-20, Up)), 30.0f, 1e-4f);
    // The short way crosses zero, so the answer is 20 and not 340.
    EXPECT_NEAR(angle(angleAxis(350, Up), angleAxis(10, Up)), 20.0f, 1e-4f);
    // Half of this angle has a cosine that rounds to 1 in float, so a method based on acos would
    // read 0 here.
    EXPECT_NEAR(angle(angleAxis(0.01f, Up), Identity), 0.01f, 1e-5f);
    EXPECT_NEAR(angle(-angleAxis(40, Right), angleAxis(40, Right)), 0.0f, 1e-4f);

    struct Case {
        Vec3 from, to;
        float degrees;
    };
    // A zero vector makes both arguments of atan2 zero, which yields 0 and not NaN. The last row
    // is a tiny angle that must not be lost to rounding.
    const Case cases[] = {
        {Forward, Right, 90},
        {Forward, -Forward, 180},
        {{0, 0, 5}, {0, 0, 2}, 0},
        {Forward, Vec3(0), 0},
        {Vec3(0), Vec3(0), 0},
        {{1, 1, 0}, Right, 45},
        {Forward, {0, std::sin(0.01f * Deg2Rad), std::cos(0.01f * Deg2Rad)}, 0.01f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(angle(c.from, c.to), c.degrees, 1e-4f) << c.degrees;

    // The sign comes from the side of the axis on which the cross product falls. Forward cross
    // Right is Up, hence +90; swapping the vectors flips it, and so does negating the axis, as in
    // the last line of this group.
    EXPECT_NEAR(signedAngle(Forward, Right, Up), 90.0f, 1e-4f);
    EXPECT_NEAR(signedAngle(Right, Forward, Up), -90.0f, 1e-4f);
    EXPECT_NEAR(signedAngle(Forward, -Up, Right), 90.0f, 1e-4f); // looking down is positive pitch
    EXPECT_NEAR(signedAngle(Forward, {1, 0, 1}, -Up), -45.0f, 1e-4f);
}

TEST(RotationTest, SlerpFollowsTheShortArc) {
    struct Case {
        Quat from, to;
        float t;
        Quat expected;
    };
    const Quat quarter = angleAxis(90, Up);
    // The last row is nearly no turn at all: both the sine and the turn are tiny, so their ratio
    // has to stay finite and the result stay close to either end.
    const Case clamped[] = {
        {Identity, quarter, 0, Identity},
        {Identity, quarter, 1, quarter},
        {Identity, quarter, 0.5f, angleAxis(45, Up)},
        {Identity, quarter, 2, quarter},
        {Identity, quarter, -1, Identity},
        {Identity, angleAxis(270, Up), 0.5f, angleAxis(-45, Up)}, // the short way is back
        {Identity, -quarter, 0.5f, angleAxis(45, Up)},            // the sign of a quaternion is no turn
        {angleAxis(30, Right), angleAxis(30, Right) * angleAxis(60, Forward), 0.25f,
         angleAxis(30, Right) * angleAxis(15, Forward)},
        {quarter, angleAxis(90.0001f, Up), 0.5f, quarter},
    };
    for (const Case& c : clamped)
        expectSameRotation(slerp(c.from, c.to, c.t), c.expected);

    // Without clamping, t runs on past the end or back before the start: 2 times 90 is 180, and
    // -0.5 times 90 is -45.
    expectSameRotation(slerpUnclamped(Identity, quarter, 2), angleAxis(180, Up));
    expectSameRotation(slerpUnclamped(Identity, quarter, -0.5f), angleAxis(-45, Up));

    // A step of 30 out of 90 degrees is a slerp at one third. A step at least as large as the
    // remaining angle returns the target itself, which also covers equal rotations without
    // dividing by their zero angle.
    expectSameRotation(rotateTowards(Identity, quarter, 30), angleAxis(30, Up));
    expectSameRotation(rotateTowards(Identity, quarter, 200), quarter);
    expectSameRotation(rotateTowards(Identity, quarter, 0), Identity);
    expectSameRotation(rotateTowards(quarter, quarter, 5), quarter);
}

TEST(RotationTest, VectorSlerpTurnsDirectionAndBlendsLength) {
    // The length goes from 1 to 3 and is 2 half way. A straight lerp would cut the corner at (1.5,
    // 0, 0.5), which is only about 1.58 long.
    const Vec3 half = slerp(Forward, Right * 3.0f, 0.5f);
    EXPECT_NEAR(glm::length(half), 2.0f, Tolerance);
    EXPECT_NEAR(angle(half, Forward), 45.0f, 1e-3f);
    EXPECT_NEAR(angle(half, Right), 45.0f, 1e-3f);

    // Opposite directions turn about Up, so the midpoint is square to both ends, with a length
    // midway between 1 and 2.
    const Vec3 opposite = slerp(Forward, -Forward * 2.0f, 0.5f);
    EXPECT_NEAR(glm::length(opposite), 1.5f, Tolerance);
    EXPECT_NEAR(angle(opposite, Forward), 90.0f, 1e-3f);

    expectNear(slerp(Forward, Right, 3), Right);
    expectNear(slerp(Forward, Right, -1), Forward);
    // The zero vector has no direction to turn from, so this falls back to a plain lerp: a quarter
    // of length 2 is 0.5.
    expectNear(slerp(Vec3(0), Right * 2.0f, 0.25f), Right * 0.5f);
}

TEST(InterpolationTest, LinearInterpolation) {
    struct Case {
        float a, b, t, clamped, unclamped;
    };
    const Case cases[] = {
        {0, 10, 0.5f, 5, 5},   {0, 10, 0, 0, 0},       {0, 10, 1, 10, 10}, {0, 10, 1.5f, 10, 15},
        {0, 10, -0.5f, 0, -5}, {10, -10, 0.25f, 5, 5}, {3, 3, 0.7f, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.t), c.clamped) << c.a << " " << c.b << " " << c.t;
        EXPECT_FLOAT_EQ(lerpUnclamped(c.a, c.b, c.t), c.unclamped) << c.a << " " << c.b << " " << c.t;
    }
    EXPECT_EQ(lerp(3.3f, 0.7f, 1), 0.7f); // the far end exactly, which a + (b - a) * t misses

    EXPECT_FLOAT_EQ(inverseLerp(0, 10, 5), 0.5f);
    // The range may run downward: (2.5 - 10) / (0 - 10) is 0.75.
    EXPECT_FLOAT_EQ(inverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(inverseLerp(0, 10, 20), 1);
    EXPECT_FLOAT_EQ(inverseLerp(0, 10, -5), 0);
    // Equal ends give 0 by rule, since the division would be 0 / 0.
    EXPECT_FLOAT_EQ(inverseLerp(4, 4, 4), 0);

    expectNear(lerp(Vec3(0), Vec3(2, 4, 6), 0.5f), {1, 2, 3});
    expectNear(lerp(Vec3(0), Vec3(2, 4, 6), 2), {2, 4, 6});
    const Vec2 v = lerp(Vec2(1, 1), Vec2(3, -1), 0.5f);
    EXPECT_FLOAT_EQ(v.x, 2);
    EXPECT_FLOAT_EQ(v.y, 0);
    // Exact equality works for these colours because the values are exact in float and std::lerp
    // returns its end points exactly.
    EXPECT_EQ(lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(lerp(Color::red, Color::clear, 4), Color::clear);
    EXPECT_EQ(lerp(Color::gray, Color::blue, 0), Color::gray);
}

TEST(InterpolationTest, AnglesGoTheShortWayRound) {
    struct Delta {
        float current, target, expected;
    };
    // An exact half turn comes back as +180 whichever way it was written, so 0 to -180 and 180 to
    // 0 both give 180. One degree further, 0 to 181, flips to -179.
    const Delta deltas[] = {
        {0, 90, 90},    {90, 0, -90},   {350, 10, 20}, {10, 350, -20},     {0, 180, 180},
        {180, 0, 180},  {0, -180, 180}, {0, 540, 180}, {720, 0, 0},        {-10, 10, 20},
        {0, 181, -179}, {0, 179, 179},  {360, 0, 0},   {1e-6f, 0, -1e-6f}, {-1080, 45, 45},
    };
    for (const Delta& d : deltas) {
        const float delta = deltaAngle(d.current, d.target);
        EXPECT_NEAR(delta, d.expected, 1e-4f) << d.current << " -> " << d.target;
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }

    struct Lerp {
        float a, b, t, expected;
    };
    const Lerp lerps[] = {
        {350, 10, 0.5f, 0},    {10, 350, 0.5f, 0}, {0, 90, 0.5f, 45},  {0, 270, 0.5f, 315},
        {-90, 90, 0.25f, -45}, {350, 10, 2, 10},   {350, 10, -1, 350},
    };
    for (const Lerp& l : lerps) {
        // lerpAngle does not wrap its result: half way from 350 to 10 it returns 360, which
        // deltaAngle counts as equal to the expected 0.
        EXPECT_NEAR(deltaAngle(lerpAngle(l.a, l.b, l.t), l.expected), 0.0f, 1e-4f)
            << l.a << " " << l.b << " " << l.t;
    }
    EXPECT_EQ(lerpAngle(123, 200, 0), 123.0f);
}

TEST(InterpolationTest, MoveTowardsNeverPassesTheTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The last row has a negative step, which moves away from the target: from 0 toward 10 by -2
    // gives -2.
    const Case scalars[] = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, 10, 10}, {0, 10, -2, -2},
    };
    for (const Case& c : scalars)
        EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " " << c.target;

    // From 350 to 10 the turn is +20, so a step of 5 reaches 355 and a step of 30 stops at 10. An
    // exact half turn goes the positive way, so 0 toward 180 by 90 reaches 90.
    const Case angles[] = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 180, 90, 90}, {0, 90, 0, 0},
    };
    for (const Case& c : angles)
        EXPECT_NEAR(deltaAngle(moveTowardsAngle(c.current, c.target, c.maxDelta), c.expected), 0.0f, 1e-4f)
            << c.current << " " << c.target;

    // The offset is 5 long, so a step of 2 covers two fifths of it: (1.2, 1.6, 0).
    expectNear(moveTowards(Vec3(0), {3, 4, 0}, 2), {1.2f, 1.6f, 0});
    expectNear(moveTowards(Vec3(0), {3, 4, 0}, 7), {3, 4, 0});
    // Already at the target, with a zero distance that must not be divided by.
    expectNear(moveTowards(Vec3(1), Vec3(1), 0), Vec3(1));
}

TEST(InterpolationTest, WrappingAndEasing) {
    struct Case {
        float t, length, repeated, bounced;
    };
    // Negative t wraps upward: for -1 and length 3, the remainder -1 becomes 2. The bounce repeats
    // over twice the length, so -1 becomes 5, which lies 2 from the turning point at 3 and gives 3
    // - 2 = 1. A length of 0 gives 0 for both.
    const Case cases[] = {
        {0, 3, 0, 0},          {1, 3, 1, 1},  {3, 3, 0, 3}, {4, 3, 1, 2}, {-1, 3, 2, 1},
        {7.5f, 3, 1.5f, 1.5f}, {-7, 3, 2, 1}, {6, 3, 0, 0}, {2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(repeat(c.t, c.length), c.repeated, 1e-5f) << c.t << " " << c.length;
        EXPECT_NEAR(pingPong(c.t, c.length), c.bounced, 1e-5f) << c.t << " " << c.length;
    }
    // A hair below a whole number of turns rounds onto the length itself, which must wrap to 0.
    EXPECT_LT(repeat(-1e-9f, 360), 360.0f);

    EXPECT_EQ(clamp01(-2), 0.0f);
    EXPECT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_EQ(clamp01(7), 1.0f);

    EXPECT_FLOAT_EQ(smoothStep(0, 1, 0.5f), 0.5f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625. At 0.75 it is 0.5625 * 1.5 = 0.84375,
    // scaled below to the range from 2 to 4.
    EXPECT_FLOAT_EQ(smoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(smoothStep(2, 4, 0.75f), 2 + 2 * 0.84375f);
    EXPECT_FLOAT_EQ(smoothStep(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(smoothStep(2, 4, 3), 4);
}

TEST(InterpolationTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, velocity, smoothTime;
    };
    // The third row starts fast enough to swing past: with a rate of 2 / 0.3, speeds above about
    // 67 overshoot from 10 away, so 200 must trigger the stop at the target. The fourth starts out
    // moving away. The last asks for instant arrival, which works because the smooth time is
    // raised to a small minimum.
    const Case cases[] = {
        {0, 10, 0, 0.3f}, {10, -5, 0, 1}, {0, 10, 200, 0.3f}, {0, 10, -50, 0.5f}, {0, 1, 0, 0},
    };
    const float dt = 1.0f / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " v " << c.velocity);
        float x = c.start;
        float velocity = c.velocity;
        bool arrived = false;
        for (int frame = 0; frame < 600; ++frame) {
            x = smoothDamp(x, c.target, velocity, c.smoothTime, dt);
            // Never on the far side of the target.
            EXPECT_GE((x - c.target) * (c.start - c.target), 0.0f) << frame;
            arrived = arrived || std::abs(x - c.target) < 1e-3f;
        }
        EXPECT_TRUE(arrived);
        // Checked after the full 600 frames, ten seconds, so that reaching the target and then
        // drifting off would fail.
        EXPECT_NEAR(x, c.target, 1e-3f);
    }

    // Starting at rest it closes in steadily, most of the way within a couple of smooth times.
    float x = 0, velocity = 0, previous = 0;
    for (int frame = 0; frame < 60; ++frame) {
        x = smoothDamp(x, 10, velocity, 0.3f, dt);
        EXPECT_GE(x, previous);
        previous = x;
    }
    // One second is over three smooth times; the exact curve has about 0.1 of the 10 left by then,
    // so this bound leaves room.
    EXPECT_GT(x, 9.5f);

    float unchanged = 3, still = 1;
    // A zero time step returns the current value and leaves the velocity untouched, so a paused
    // frame does not disturb the motion.
    EXPECT_EQ(smoothDamp(unchanged, 10, still, 0.3f, 0), 3.0f);
    EXPECT_EQ(still, 1.0f);
}

TEST(InterpolationTest, SmoothDampKeepsUnderMaxSpeed) {
    const float dt = 1.0f / 60;
    const float maxSpeed = 2;
    float x = 0, velocity = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // The target is far enough away that the cap applies for the whole run. The small factor
        // in the check below only allows for float rounding.
        const float next = smoothDamp(x, 1000, velocity, 0.5f, dt, maxSpeed);
        EXPECT_LE(next - x, maxSpeed * dt * 1.0001f) << frame;
        x = next;
    }
    // Five seconds at 2 units per second would cover 10, so more than 9 is required, allowing for
    // the time spent getting up to speed.
    EXPECT_GT(x, 0.9f * maxSpeed * 300 * dt); // and it does travel at close to that speed

    Vec3 p(0), v(0);
    const Vec3 target{10, -4, 2};
    for (int frame = 0; frame < 600; ++frame) {
        const Vec3 next = smoothDamp(p, target, v, 0.4f, dt, 5);
        // The cap limits the length of the whole step, not each component, so a diagonal move is
        // no faster than one along an axis.
        EXPECT_LE(glm::distance(next, p), 5 * dt * 1.0001f);
        EXPECT_LE(glm::distance(next, target), glm::distance(p, target) + 1e-6f);
        p = next;
    }
    expectNear(p, target, 1e-3f);
}

TEST(VectorTest, Helpers) {
    EXPECT_TRUE(approximately(1, 1 + 1e-7f));
    // At this size the allowed gap is a millionth of 1e6, about 1, so 0.5 passes. Near zero the
    // limit stays at 1e-6, which is why 1e-7 passes and 1e-3 fails.
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(approximately(0, 1e-7f));
    EXPECT_FALSE(approximately(1, 1.001f));
    EXPECT_FALSE(approximately(0, 1e-3f));
    // Depends on the equality test coming first, since infinity minus infinity is NaN and would
    // fail the comparison.
    EXPECT_TRUE(approximately(Infinity, Infinity));

    expectNear(projectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
    expectNear(projectOnPlane({1, 2, 3}, Vec3(0)), {1, 2, 3});
    expectNear(reflect({1, -1, 0}, {0, 3, 0}), {1, 1, 0});
    expectNear(clampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
    expectNear(clampMagnitude({3, 4, 0}, 10), {3, 4, 0});
    // A negative limit is treated as 0; used as it is, it would turn the vector around.
    expectNear(clampMagnitude({3, 4, 0}, -1), Vec3(0));
    expectNear(normalizedOrZero({0, 0, -4}), -Forward);
    // Its squared length is far below the 1e-30 limit, so it counts as zero. The 1e-10 vector on
    // the next line squares to 1e-20, well above the limit, and still yields a direction.
    expectNear(normalizedOrZero(Vec3(1e-20f)), Vec3(0));
    expectNear(normalizedOrZero(Vec3(1e-10f, 0, 0)), Right);
    EXPECT_FLOAT_EQ(distance({1, 2, 3}, {4, 6, 3}), 5);
    EXPECT_FLOAT_EQ(length({3, 0, -4}), 5);
    EXPECT_FLOAT_EQ(dot({1, 2, 3}, {4, -5, 6}), 12);
}

TEST(ColorTest, NamedColoursAndEquality) {
    EXPECT_EQ(Color{}, Color::white);
    // Alpha is left out and takes its default of 1, so a colour given by three values is opaque.
    EXPECT_EQ((Color{1, 0, 0}), Color::red);
    // These two differ only in alpha, so equality has to compare that as well.
    EXPECT_NE(Color::clear, Color::black);
    EXPECT_EQ(Color::clear.a, 0.0f);
    // Evaluated while compiling, so it also requires the named colours and their comparison to
    // stay constexpr.
    static_assert(Color::yellow == Color{1, 1, 0, 1});
}

} // namespace
} // namespace engine
