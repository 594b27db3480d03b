/*
 * Pins down what the ExtensionList helpers return for ordinary, empty and null lists. Plain value
 * cases run as bare tests, while those that print engine objects use a fixture derived from
 * EngineTest so that GameObjects can be created. Null arguments go through ExpectNamedError, which
 * checks that the exception names the offending parameter. The helpers do not share one policy for
 * null: GetRandom, ToStringSeparated and FindMostValued throw, DerivateList returns an empty
 * optional, and NullOrException decides by the element type.
 */
#include "util/ExtensionList.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Typed as a pointer to a vector of int so that the templates can deduce their element type; a
// bare nullptr would give them nothing to deduce from.
const std::vector<int>* const kNoList = nullptr;

// Runs the call and accepts nothing but an ArgumentNullException that carries the parameter's name
// both in ParamName() and in its message. Another exception type is not caught here, so it leaves
// the helper and GoogleTest fails the test.
template <class F>
void ExpectNamedError(F call, const std::string& parameter) {
  try {
    call();
    // Reached when the call returns normally; without this line a helper that stopped throwing
    // would still pass.
    ADD_FAILURE() << "no error for missing " << parameter;
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), parameter);
    EXPECT_NE(std::string(e.what()).find(parameter), std::string::npos);
  }
}

TEST(ExtensionList, GetRandomPicksEveryIndex) {
  // A fixed seed makes the 300 draws repeatable, so the threshold below cannot fail by chance from
  // one run to the next.
  engine::Random::Global().Seed(3);
  const std::vector<int> list{10, 20, 30};
  std::vector<int> hits(3, 0);
  // Turns the drawn value back into its index: 10 / 10 - 1 = 0, 20 gives 1 and 30 gives 2.
  for (int i = 0; i < 300; ++i) ++hits[static_cast<std::size_t>(ExtensionList::GetRandom(list) / 10 - 1)];
  // An even spread gives about 100 hits per index. Half of that leaves room for chance, yet still
  // catches an index that is skipped, such as the last one through an off-by-one bound.
  for (const int h : hits) EXPECT_GT(h, 50);
}

TEST(ExtensionList, GetRandomOfEmptyOrMissingList) {
  // An empty list is no error: the result is the element type's default value, 0 for int and
  // nullptr for a pointer. A caller cannot tell this 0 from a stored 0.
  EXPECT_EQ(ExtensionList::GetRandom(std::vector<int>{}), 0);
  EXPECT_EQ(ExtensionList::GetRandom(std::vector<engine::GameObject*>{}), nullptr);
  EXPECT_EQ(ExtensionList::GetRandom(std::vector<int>{7}), 7);
  ExpectNamedError([] { ExtensionList::GetRandom(kNoList); }, "list");
}

TEST(ExtensionList, ToStringSeparatedPutsTheSeparatorAfterEveryElement) {
  // The separator is a terminator too, so two elements give two separators and callers must expect
  // the trailing one.
  EXPECT_EQ(ExtensionList::ToStringSeparated(std::vector<int>{1, 2}, ", "), "1, 2, ");
  EXPECT_EQ(ExtensionList::ToStringSeparated(std::vector<int>{}, ", "), "");
  // Floats print in short form, 1.5 and -2, without padding zeros.
  EXPECT_EQ(ExtensionList::ToStringSeparated(std::vector<float>{1.5f, -2.0f}, ";"), "1.5;-2;");
  EXPECT_EQ(ExtensionList::ToStringSeparated(std::vector<std::string>{"a", "b"}, ""), "ab");
  ExpectNamedError([] { ExtensionList::ToStringSeparated(kNoList, ", "); }, "list");
}

class ExtensionListObjects : public testing_support::EngineTest {};

// Declares no name of its own, so a list of these references can be printed only by reaching the
// object behind the interface.
struct ICatchable {
  virtual ~ICatchable() = default;
};
class Catchable final : public engine::Component, public ICatchable {};

TEST_F(ExtensionListObjects, ToStringSeparatedNamesObjectsAndMissingOnes) {
  engine::GameObject& gold = engine::GameObject::Create("Gold");
  engine::GameObject& fish = engine::GameObject::Create("Fish");
  const std::vector<engine::Ref<engine::GameObject>> refs{gold, fish, nullptr};
  // Destroyed after the list was built, so its reference is still set but no longer leads to a
  // live object.
  engine::DestroyImmediate(fish);
  // The destroyed object and the reference that was null from the start print the same word, and
  // both keep their place and separator.
  EXPECT_EQ(ExtensionList::ToStringSeparated(refs, " "), "Gold null null ");
  EXPECT_EQ(ExtensionList::ToStringSeparated(std::vector<engine::GameObject*>{&gold, nullptr}, "|"), "Gold|null|");

  Catchable& catchable = gold.AddComponent<Catchable>();
  catchable.SetName("Coin");
  // The reference is typed by the interface, yet the text is the name set through the component,
  // "Coin".
  const std::vector<engine::Ref<ICatchable>> byInterface{engine::Ref<ICatchable>(&catchable)};
  EXPECT_EQ(ExtensionList::ToStringSeparated(byInterface, ","), "Coin,");
}

// One row of the table below: a score per element and the place of the expected winner.
struct MostValuedCase {
  const char* name;
  std::vector<float> scores;
  int expected;  // index of the winner, -1 for the default value
};

class FindMostValued : public testing::TestWithParam<MostValuedCase> {};

// Elements are their own index, so the winner names its place.
TEST_P(FindMostValued, TakesTheHighestScoreAndTheEarliestOnTies) {
  const MostValuedCase& c = GetParam();
  std::vector<int> elements;
  // Elements are the index plus one, which keeps 0 free: it is int's default value and so can only
  // mean that there was no winner.
  for (std::size_t i = 0; i < c.scores.size(); ++i) elements.push_back(static_cast<int>(i) + 1);
  int calls = 0;
  const int winner = ExtensionList::FindMostValued(elements, [&](int e) {
    ++calls;
    return c.scores[static_cast<std::size_t>(e - 1)];
  });
  // The same offset serves both outcomes. Scores {2, 5, 5, 1} expect index 1, which is element 2;
  // the empty row expects -1, which becomes the default 0.
  EXPECT_EQ(winner, c.expected + 1);
  // The valuer may be costly or have side effects, so a second call for the current best, for
  // instance to compare again, counts as a failure.
  EXPECT_EQ(calls, static_cast<int>(c.scores.size())) << "one call per element";
}
INSTANTIATE_TEST_SUITE_P(ExtensionList, FindMostValued,
                         testing::Values(MostValuedCase{"TieGoesToTheEarliest", {2, 5, 5, 1}, 1},
                                         MostValuedCase{"Single", {3}, 0}, MostValuedCase{"FirstIsBest", {-1, -2}, 0},
                                         MostValuedCase{"LastIsBest", {1, 2, 3}, 2},
                                         MostValuedCase{"AllEqual", {4, 4, 4}, 0}, MostValuedCase{"Empty", {}, -1}),
                         [](const testing::TestParamInfo<MostValuedCase>& info) { return std::string(info.param.name); });

TEST(ExtensionList, FindMostValuedWithNegatedDistancePicksTheNearest) {
  const std::vector<glm::vec3> points{{5, 0, 0}, {0, 0, -2}, {3, 3, 3}};
  const glm::vec3 from(0, 0, 0);
  // The distances are 5, 2 and about 5.2. Negated, the highest score is -2, so the maximum search
  // yields the closest point.
  const glm::vec3 nearest =
      ExtensionList::FindMostValued(points, [&](const glm::vec3& p) { return -glm::length(p - from); });
  EXPECT_EQ(nearest, glm::vec3(0, 0, -2));
}

TEST(ExtensionList, FindMostValuedNeedsListAndValuer) {
  const std::function<float(int)> noValuer;
  const std::vector<int> list{1};
  // The valuer is valid here, so the error can only concern the list; the two calls below reverse
  // this.
  ExpectNamedError([] { ExtensionList::FindMostValued(kNoList, [](int) { return 0.0f; }); }, "list");
  ExpectNamedError([&] { ExtensionList::FindMostValued(list, noValuer); }, "valuer");
  // A null function pointer must be recognised just like an empty std::function, although the two
  // are different callable types.
  float (*noFunction)(int) = nullptr;
  ExpectNamedError([&] { ExtensionList::FindMostValued(list, noFunction); }, "valuer");
}

TEST(ExtensionList, DerivateListMapsInOrder) {
  const auto mapped = ExtensionList::DerivateList(std::vector<int>{1, 2, 3}, [](int x) { return std::to_string(x * 2); });
  EXPECT_EQ(mapped, (std::vector<std::string>{"2", "4", "6"}));
}

TEST(ExtensionList, DerivateListReplacesAFailingElementByTheDefaultsMapping) {
  const auto rule = [](int x) {
    if (x == 2) throw std::runtime_error("no twos");
    return x + 100;
  };
  // The rule fails for 2, so its place takes the rule's result for int's default value: 0 + 100 =
  // 100. The list keeps its length and order.
  EXPECT_EQ(ExtensionList::DerivateList(std::vector<int>{1, 2, 3}, rule), (std::vector<int>{101, 100, 103}));
  const auto picky = [](int x) {
    if (x <= 2) throw std::runtime_error("too small");
    return x;
  };
  // Element 1 fails, and so does the fallback because 0 is also at most 2. That second exception
  // is not swallowed and reaches the caller.
  EXPECT_THROW(ExtensionList::DerivateList(std::vector<int>{3, 1}, picky), std::runtime_error);
}

TEST(ExtensionList, DerivateListOfMissingListOrRule) {
  // A null list yields an empty optional instead of an exception, unlike the helpers checked with
  // ExpectNamedError.
  EXPECT_FALSE(ExtensionList::DerivateList(kNoList, [](int x) { return x; }).has_value());
  const std::function<int(int)> noRule;
  const std::vector<int> list{1};
  EXPECT_THROW(ExtensionList::DerivateList(&list, noRule), MissingCallbackException);
}

TEST(ExtensionList, NullOrExceptionOnlyForOptionalElements) {
  const std::vector<std::optional<int>>* optionals = nullptr;
  // With optional elements a null list has a natural answer, the empty optional.
  EXPECT_EQ(ExtensionList::NullOrException(optionals), std::nullopt);
  const std::vector<int> ints{1, 2};
  try {
    // The list is present and filled, yet int has no empty state, so the element type alone causes
    // the error.
    ExtensionList::NullOrException(&ints);
    ADD_FAILURE() << "no error for a non-optional element type";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "list");
  }
  // For int elements a null list gives an out-of-range error as well, not a null-argument one.
  EXPECT_THROW(ExtensionList::NullOrException(kNoList), std::out_of_range);
}

}  // namespace
