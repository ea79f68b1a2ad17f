/*
 * Checks the XML stream reader and writer against small in-memory documents. Both act as cursors:
 * the reader steps down to the next unread child and back up, while the writer opens and closes
 * nodes inside a container it is given. Each expectation depends on the moves before it, so the
 * order of calls matters.
 */
#include <gtest/gtest.h>

#include "runtime/core/Error.h"
#include "runtime/formats/XML.h"
#include "runtime/formats/XMLList.h"
#include "xmlmapper/E4XReader.h"
#include "xmlmapper/E4XWriter.h"

using runtime::XML;

TEST(XmlStreams, ReaderWalksOneLevelAtATime) {
  auto xml = XML::parse("<a><b>1</b><c x=\"7\" z=\"\">2</c></a>");
  auto reader = runtime::make<xmlmapper::E4XReader>(xml);
  EXPECT_EQ(reader->getNodeName(), "a");
  EXPECT_TRUE(reader->hasMoreChildren());
  reader->moveDown();
  EXPECT_EQ(reader->getNodeName(), "b");
  EXPECT_EQ(reader->getValue(), "1");
  // Going up keeps the parent's place, so the next move down reaches c instead of b again.
  reader->moveUp();
  reader->moveDown();
  EXPECT_EQ(reader->getNodeName(), "c");
  EXPECT_EQ(reader->getAttribute("x"), "7");
  EXPECT_EQ(reader->getAttribute("y"), "");
  EXPECT_EQ(reader->getAttributeCount(), 2);
  // Attributes are counted, yet asking for a name by index yields nothing.
  EXPECT_EQ(reader->getAttributeName(0), std::nullopt);
  // Its text is a child of its own, without a name.
  ASSERT_TRUE(reader->hasMoreChildren());
  reader->moveDown();
  EXPECT_EQ(reader->getNodeName(), std::nullopt);
  EXPECT_EQ(reader->getValue(), "2");
  reader->moveUp();
  EXPECT_FALSE(reader->hasMoreChildren());
  reader->moveUp();
  EXPECT_FALSE(reader->hasMoreChildren());
  // The failed move must leave the reader on a, since the single move up below has to take it past
  // the root.
  EXPECT_THROW(reader->moveDown(), runtime::Exception);
  EXPECT_EQ(xml->toXMLString(),
            XML::parse("<a><b>1</b><c x=\"7\" z=\"\">2</c></a>")->toXMLString());
  // Above the root nothing is left to read.
  reader->moveUp();
  EXPECT_THROW(reader->getValue(), runtime::Exception);
}

TEST(XmlStreams, WriterBuildsIntoItsContainer) {
  auto container = XML::parse("<dummy/>");
  auto writer = runtime::make<xmlmapper::E4XWriter>(container);
  EXPECT_EQ(container->name(), "root_helper");
  writer->startNode("a");
  writer->startNode("b");
  writer->setValue("1");
  writer->setValue("2");
  writer->endNode();
  // With b closed, the attribute lands on a, which took over the empty container itself.
  writer->addAttribute("k", "v");
  writer->endNode();
  EXPECT_EQ(container->name(), "a");
  EXPECT_EQ(container->attribute("k"), "v");
  ASSERT_EQ(container->children()->length(), 1u);
  auto b = container->elements("b")->at(0);
  ASSERT_EQ(b->children()->length(), 2u);
  EXPECT_EQ(b->children()->at(0)->toString() + b->children()->at(1)->toString(), "12");
  ASSERT_EQ(writer->getTopLevelNodes().size(), 2u);
  EXPECT_TRUE(writer->getTopLevelNodes()[1]->sameNode(*container));

  // A container that already holds something is not renamed.
  auto used = XML::parse("<dummy><x/></dummy>");
  auto second = runtime::make<xmlmapper::E4XWriter>(used);
  second->startNode("a");
  second->endNode();
  // Construction still renames dummy to root_helper; only startNode differs, appending a after x.
  EXPECT_TRUE(used->equals(*XML::parse("<root_helper><x/><a/></root_helper>")))
      << used->toXMLString();
}
