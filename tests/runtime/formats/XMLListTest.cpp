/*
 * Queries on a list run on each of its items and the results are joined in document order. The
 * second test covers a list without items, which answers with empty values instead of raising, and
 * a list of one.
 */
#include "runtime/formats/XMLList.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(XMLListTest, QueriesOverEveryItem) {
  Ref<XML> xml = XML::parse("<r><g n='1'><i>a</i><i>b</i></g><g n='2'><i>c</i></g></r>");
  Ref<XMLList> groups = xml->child("g");
  // The values are joined without a separator: "1" and "2" give "12".
  EXPECT_EQ(groups->attribute("n"), "12");
  Ref<XMLList> items = groups->child("i");
  ASSERT_EQ(items->length(), 3u);
  EXPECT_EQ(items->toString(), "<i>a</i>\n<i>b</i>\n<i>c</i>");  // elements: their markup
  EXPECT_EQ(items->children()->toString(), "abc");               // texts: joined
  EXPECT_EQ(groups->children()->length(), 3u);
  EXPECT_EQ(groups->elements("i")->length(), 3u);
  EXPECT_EQ(groups->toString(),
            "<g n=\"1\">\n  <i>a</i>\n  <i>b</i>\n</g>\n<g n=\"2\">\n  <i>c</i>\n</g>");
  // Past the end, at gives an empty reference and getProperty gives undefined.
  EXPECT_FALSE(items->at(3));
  EXPECT_EQ(items->getProperty("1").as<XML>()->toString(), "b");
  EXPECT_TRUE(items->getProperty("3").isUndefined());
  EXPECT_TRUE(items->hasProperty("2"));
  EXPECT_FALSE(items->hasProperty("3"));
}

TEST(XMLListTest, EmptyAndSingleLists) {
  Ref<XML> xml = XML::parse("<r><one><x/></one></r>");
  Ref<XMLList> none = xml->child("missing");
  EXPECT_EQ(none->length(), 0u);
  EXPECT_EQ(none->toString(), "");
  EXPECT_EQ(none->attribute("a"), "");
  // No items counts as simple content, while the single element below is complex because it has a
  // child element.
  EXPECT_TRUE(none->hasSimpleContent());
  Ref<XMLList> one = xml->child("one");
  EXPECT_FALSE(one->hasSimpleContent());
  EXPECT_EQ(one->toString(), "<one>\n  <x/>\n</one>");
}
