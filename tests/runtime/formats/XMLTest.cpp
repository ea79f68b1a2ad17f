/*
 * Parses markup into trees of XML handles, then queries, edits, copies and prints them. Queries by
 * name return an XMLList, so most checks chain child calls and pick a node with at. A handle
 * stands for a node inside its tree: edits through it show in the printed root, and it keeps the
 * tree reachable. Parse errors are told apart by the number in the exception, and nesting is
 * limited by XML::kMaxDepth, with the indent of printed markup limited separately.
 */
#include "runtime/formats/XML.h"

#include <gtest/gtest.h>

#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"

using namespace runtime;

namespace {

// An XML declaration must be the very first thing in a document, so the literal starts with it
// directly. The blanks around "girl" are there for the trimming check, and the second stage has
// neither an id nor a character.
constexpr const char* kStages = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <!-- cases -->
  <stages>
    <stage id="cold">
      <character> girl </character>
      <title>Cold</title>
      <symptoms><symptom>a</symptom><symptom>b</symptom></symptoms>
    </stage>
    <stage><title>No id</title></stage>
  </stages>
  <stages><stage id="third"/></stages>
</data>)";

}  // namespace

TEST(XMLTest, ChildrenByNameInDocumentOrder) {
  Ref<XML> xml = XML::parse(kStages);
  EXPECT_EQ(xml->localName(), "data");
  EXPECT_EQ(xml->children()->length(), 2u);  // the comment is dropped
  // The second child call runs over both stages elements: two stage nodes from the first and one
  // from the other make three.
  Ref<XMLList> stages = xml->child("stages")->child("stage");
  ASSERT_EQ(stages->length(), 3u);
  EXPECT_EQ(stages->at(0)->attribute("id"), "cold");
  EXPECT_EQ(stages->at(1)->attribute("id"), "");  // absent
  EXPECT_FALSE(stages->at(1)->hasAttribute("id"));
  EXPECT_EQ(stages->at(2)->attribute("id"), "third");
  EXPECT_EQ(stages->at(0)->child("character")->toString(), "girl");  // trimmed
  EXPECT_EQ(stages->at(1)->child("character")->toString(), "");      // missing element
  Ref<XMLList> symptoms = stages->at(0)->child("symptoms")->child("symptom");
  ASSERT_EQ(symptoms->length(), 2u);
  EXPECT_EQ(symptoms->at(1)->toString(), "b");
  EXPECT_EQ(symptoms->at(1)->childIndex(), 1);
  EXPECT_EQ(symptoms->at(1)->parent()->localName(), "symptoms");
  EXPECT_FALSE(xml->parent());
  // -1 marks a node without a parent, as 0 would mean a first child.
  EXPECT_EQ(xml->childIndex(), -1);
  EXPECT_EQ(xml->elements()->length(), 2u);
}

TEST(XMLTest, TextNodesAndWhiteSpace) {
  // The blank runs between the tags and the processing instruction leave no nodes, so b, the text
  // and c are the three children.
  Ref<XML> xml = XML::parse("<a>\n  <b>  hi  </b>\n   \n<?pi x?>text<c/></a>");
  Ref<XMLList> kids = xml->children();
  ASSERT_EQ(kids->length(), 3u);
  EXPECT_EQ(kids->at(0)->nodeKind(), "element");
  EXPECT_EQ(kids->at(1)->nodeKind(), "text");
  EXPECT_EQ(kids->at(1)->name(), "");
  EXPECT_EQ(kids->at(1)->toString(), "text");
  // The wildcard of child takes text nodes as well, that of elements does not: three against two.
  EXPECT_EQ(xml->child("*")->length(), 3u);
  EXPECT_EQ(xml->elements("*")->length(), 2u);
  EXPECT_TRUE(kids->at(0)->hasSimpleContent());
  EXPECT_TRUE(xml->hasComplexContent());
  // An element holding only text has that text node as its one child.
  EXPECT_EQ(kids->at(0)->children()->length(), 1u);
  EXPECT_EQ(XML::parse("<e/>")->children()->length(), 0u);
}

TEST(XMLTest, MarkupWithoutElementsGivesAText) {
  // Input without any element is not an error. It gives a text node, which is empty for blanks or
  // a lone comment.
  for (const char* text : {"", "   ", "<!-- only a comment -->"}) {
    Ref<XML> x = XML::parse(text);
    EXPECT_EQ(x->nodeKind(), "text");
    EXPECT_EQ(x->toString(), "");
  }
  EXPECT_EQ(XML::parse("  plain  ")->toString(), "plain");
}

TEST(XMLTest, EntitiesAndCdata) {
  Ref<XML> xml = XML::parse("<a x=\"&lt;&amp;&quot;\">&lt;b&gt; &#65;</a>");
  EXPECT_EQ(xml->attribute("x"), "<&\"");
  EXPECT_EQ(xml->toString(), "<b> A");
  // The tree stores characters, not their spelling: &#65; comes back as a plain A, while
  // characters with a meaning in markup are escaped again.
  EXPECT_EQ(xml->toXMLString(), "<a x=\"&lt;&amp;&quot;\">&lt;b&gt; A</a>");

  // CDATA keeps its outer blanks, which ordinary text would lose. The node reports the kind "text"
  // but still prints as CDATA, so the raw characters need no escapes.
  Ref<XML> cdata = XML::parse("<a><![CDATA[ <raw> & ]]></a>");
  EXPECT_EQ(cdata->toString(), " <raw> & ");  // not trimmed
  EXPECT_EQ(cdata->children()->at(0)->nodeKind(), "text");
  EXPECT_EQ(cdata->toXMLString(), "<a><![CDATA[ <raw> & ]]></a>");
}

TEST(XMLTest, PrettyPrintedMarkup) {
  // An element holding only text stays on one line. In mixed content the text gets a line of its
  // own at the indent of its sibling elements.
  Ref<XML> xml = XML::parse("<a k='v'><b>1</b><c><d/></c>tail</a>");
  EXPECT_EQ(xml->toXMLString(),
            "<a k=\"v\">\n"
            "  <b>1</b>\n"
            "  <c>\n"
            "    <d/>\n"
            "  </c>\n"
            "  tail\n"
            "</a>");
  EXPECT_EQ(xml->toString(), xml->toXMLString());  // complex content
  EXPECT_EQ(xml->child("b")->at(0)->toXMLString(), "<b>1</b>");
}

TEST(XMLTest, MalformedMarkupRaisesTypeErrorWithTheParserId) {
  struct Case {
    const char* text;
    int id;
  };
  // The number tells which construct went wrong. Anything after the root, markup or text, is 1088;
  // an element left open or closed by another name is 1085; an open attribute value, CDATA
  // section, comment, processing instruction or doctype each has its own number.
  const std::vector<Case> cases = {
      {"<a/><b/>", 1088},
      {"<a>x</a>tail", 1088},
      {"<a>", 1085},
      {"<a><b></b>", 1085},
      {"<a></b>", 1085},
      {"<a b='1>", 1095},
      {"<a><![CDATA[x</a>", 1091},
      {"<a><!-- x</a>", 1094},
      {"<a><?pi</a>", 1097},
      {"<1a/>", 1090},
      {"</a>", 1090},
      {"<!DOCTYPE a [<a/>", 1093},
  };
  for (const Case& c : cases) {
    try {
      XML::parse(c.text);
      // ADD_FAILURE records the failure and carries on, so one text that parses does not hide the
      // remaining cases.
      ADD_FAILURE() << c.text << " parsed";
    } catch (const Exception& e) {
      EXPECT_EQ(e.error()->name(), "TypeError") << c.text;
      EXPECT_EQ(e.error()->errorID(), c.id) << c.text;
    }
  }
  // Gives an empty string when the text parses, which matches none of the messages expected below.
  auto messageOf = [](const char* text) {
    try {
      XML::parse(text);
    } catch (const Exception& e) {
      return e.error()->message();
    }
    return std::string();
  };
  // The > inside the quotes does not end the tag, so b is closed properly and a is the element
  // named. In the next text both are open and the innermost, b, is named.
  EXPECT_EQ(messageOf("<a><b x='>'></b>"),
            "The element type \"a\" must be terminated by the matching end-tag \"</a>\".");
  EXPECT_EQ(messageOf("<a><b>"),
            "The element type \"b\" must be terminated by the matching end-tag \"</b>\".");
  EXPECT_EQ(messageOf("<a/><b/>"),
            "The markup in the document following the root element must be well-formed.");
  EXPECT_EQ(messageOf("<1a/>"), "XML parser failure: element is malformed.");
}

TEST(XMLTest, ParseFromBytes) {
  std::vector<uint8_t> utf8 = {0xEF, 0xBB, 0xBF, '<', 'a', '>', 0xC3, 0xA9, '<', '/', 'a', '>'};
  EXPECT_EQ(XML::parse(std::span<const uint8_t>(utf8))->toString(), "\xC3\xA9");
  // FF FE marks UTF-16 with the low byte first, so each ASCII character is followed by a zero. The
  // text is <a>x</a>.
  std::vector<uint8_t> utf16 = {0xFF, 0xFE, '<', 0,   'a', 0,   '>', 0,   'x',
                                0,    '<',  0,   '/', 0,   'a', 0,   '>', 0};
  Ref<XML> x = XML::parse(std::span<const uint8_t>(utf16));
  EXPECT_EQ(x->localName(), "a");
  EXPECT_EQ(x->toString(), "x");
}

TEST(XMLTest, NamesAndRenaming) {
  Ref<XML> xml = XML::parse("<p:item xmlns:p='urn:x'>t</p:item>");
  EXPECT_EQ(xml->name(), "p:item");
  EXPECT_EQ(xml->localName(), "item");
  xml->setLocalName("other");
  EXPECT_EQ(xml->localName(), "other");
  Ref<XML> text = xml->children()->at(0);
  // A text node has no name, so renaming it must change nothing: it keeps its kind, and its parent
  // still prints "t".
  text->setName("ignored");
  EXPECT_EQ(text->nodeKind(), "text");
  EXPECT_EQ(xml->toString(), "t");
}

TEST(XMLTest, EditsThroughTheWriterSteps) {
  // A container renamed, then filled the way the hierarchical writer does it.
  Ref<XML> container = XML::parse("<dummy/>");
  container->setName("root_helper");
  EXPECT_TRUE(container->equals(*XML::parse("<root_helper/>")));
  container->setName("a");
  Ref<XML> b = XML::parse("<new/>");
  b->setName("b");
  container->appendChild(b);
  b->appendChild("1");  // the handle now stands for the node inside the container
  container->setAttribute("k", "v");
  // Setting a name again replaces the value; the attribute list checked below has one entry, not
  // two.
  container->setAttribute("k", "w");
  b->appendChild(2);
  // The number 2 is turned into text, and it stays a node apart from "1", hence the two lines.
  EXPECT_EQ(container->toXMLString(), "<a k=\"w\">\n  <b>\n    1\n    2\n  </b>\n</a>");
  EXPECT_EQ(b->parent()->localName(), "a");
  EXPECT_FALSE(container->equals(*XML::parse("<root_helper/>")));
  EXPECT_EQ(container->attributes(),
            (std::vector<std::pair<std::string, std::string>>{{"k", "w"}}));
}

TEST(XMLTest, AppendWithinOneTreeMovesAndRefusesCycles) {
  Ref<XML> xml = XML::parse("<r><a/><b/></r>");
  Ref<XML> a = xml->child("a")->at(0);
  Ref<XML> b = xml->child("b")->at(0);
  // The node already has a parent in this tree, so it is moved: r keeps only b, and the handle a
  // reports its new parent.
  b->appendChild(a);
  EXPECT_EQ(xml->toXMLString(), "<r>\n  <b>\n    <a/>\n  </b>\n</r>");
  EXPECT_EQ(a->parent()->localName(), "b");
  try {
    // xml is the root above a. Accepting it as a child would close a loop that no walk to the
    // parents or the children could leave.
    a->appendChild(xml);
    FAIL() << "cycle accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.error()->errorID(), 1118);
  }
  // A list appends each of its nodes.
  Ref<XML> target = XML::parse("<t/>");
  target->appendChild(XML::parse("<l><x/><y/></l>")->children());
  EXPECT_EQ(target->elements()->length(), 2u);
}

TEST(XMLTest, CopyAndStructuralEquality) {
  Ref<XML> xml = XML::parse("<a x='1' y='2'><b>t</b></a>");
  Ref<XML> copy = xml->copy();
  EXPECT_TRUE(copy->equals(*xml));
  // equals compares structure and sameNode identity, so a fresh copy passes the first and fails
  // the second.
  EXPECT_FALSE(copy->sameNode(*xml));
  EXPECT_TRUE(XML::parse("<a y='2' x='1'><b>t</b></a>")->equals(*xml));  // attribute order
  // The edit is made deep inside the copy. If the copy shared its child nodes with the original,
  // the attribute would appear in both.
  copy->child("b")->at(0)->setAttribute("z", "3");
  EXPECT_FALSE(copy->equals(*xml));
  EXPECT_EQ(xml->child("b")->at(0)->hasAttribute("z"), false);
  EXPECT_FALSE(XML::parse("<a x='1' y='2'><b>u</b></a>")->equals(*xml));
  EXPECT_FALSE(XML::parse("<a x='1' y='3'><b>t</b></a>")->equals(*xml));
}

TEST(XMLTest, AChildKeepsItsDocumentAlive) {
  Ref<XML> leaf;
  {
    Ref<XML> root = XML::parse("<r><m><leaf v='1'/></m></r>");
    leaf = root->child("m")->at(0)->child("leaf")->at(0);
  }
  // The root handle is gone by now. The leaf alone must keep its ancestors, since parent is
  // followed two levels up to r.
  EXPECT_EQ(leaf->attribute("v"), "1");
  EXPECT_EQ(leaf->parent()->parent()->localName(), "r");
}

TEST(XMLTest, DeepTreesAreCappedAndPrintInLinearSize) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
  };
  // One depth is just over the limit, the other far beyond it. Both must raise the depth error
  // instead of exhausting the stack.
  for (int depth : {XML::kMaxDepth + 1, 30000}) {
    try {
      XML::parse(nested(depth));
      ADD_FAILURE() << depth << " levels parsed";
    } catch (const Exception& e) {
      EXPECT_EQ(e.error()->errorID(), 1023);
    }
  }
  // The limit itself is still accepted, and copying, comparing and printing must cope with a tree
  // that deep.
  Ref<XML> deep = XML::parse(nested(XML::kMaxDepth));
  EXPECT_TRUE(deep->copy()->equals(*deep));
  // Every level indents one step further until the cap; deeper ones stay at the cap.
  std::string markup = deep->toXMLString();
  const std::string capped(2 * XML::kMaxIndentLevels, ' ');
  EXPECT_TRUE(markup.starts_with("<e>\n  <e>\n    <e>"));
  // The innermost element has no content and prints as <e/>. The end tag after it belongs to its
  // parent and would normally stand two blanks further left; at the cap both have the same indent.
  EXPECT_NE(markup.find("\n" + capped + "<e/>\n" + capped + "</e>"), std::string::npos);
  EXPECT_EQ(markup.find(capped + ' '), std::string::npos);
  EXPECT_TRUE(markup.ends_with("\n  </e>\n</e>"));
  // A level prints at most two lines, an opening and a closing one, each no longer than the capped
  // indent and a few characters. Without the cap the total would grow with the square of the
  // depth.
  EXPECT_LE(markup.size(), 2 * static_cast<size_t>(XML::kMaxDepth) * (capped.size() + 6));
}
