/*
 * Turns a ParticleDocument into XML text with one child element per setting. toXml() passes the
 * fields to small helpers: value() for single numbers, point() for x and y pairs, color() for four
 * channels. All of them end in set(), which formats the number through text(), so numbers look
 * alike throughout the document. Every element is written whatever the emitter type, including
 * those still at their defaults.
 */
#include "particles/ParticleDocument.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>

namespace assetgen::particles {

namespace {

// Shortest text that reads back as the same number ("2.2", not "2.2000000000000002").
std::string text(double v) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough. The form is fixed
  // or exponent, whichever is shorter: 0.85 gives "0.85", but 100000 gives "1e+05".
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  // to_chars writes no terminating null, so the end of the text comes from result.ptr.
  return std::string(buffer, result.ptr);
}

void set(pugi::xml_node node, const char* attribute, double v) {
  node.append_attribute(attribute) = text(v).c_str();
}

// Integer fields arrive here as doubles and still print without a decimal point: 771 becomes
// "771".
void value(pugi::xml_node root, const char* name, double v) {
  set(root.append_child(name), "value", v);
}

void point(pugi::xml_node root, const char* name, double x, double y) {
  pugi::xml_node node = root.append_child(name);
  set(node, "x", x);
  set(node, "y", y);
}

// The colour {1.0, 0.85, 0.3, 1} becomes the attributes red "1", green "0.85", blue "0.3" and
// alpha "1".
void color(pugi::xml_node root, const char* name, const ParticleDocument::Color& c) {
  pugi::xml_node node = root.append_child(name);
  set(node, "red", c.red);
  set(node, "green", c.green);
  set(node, "blue", c.blue);
  set(node, "alpha", c.alpha);
}

}  // namespace

std::string ParticleDocument::toXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("particleEmitterConfig");
  root.append_child("texture").append_attribute("name") = texture.c_str();
  // The position itself is fixed at zero; the document holds only the spread around it.
  point(root, "sourcePosition", 0, 0);
  point(root, "sourcePositionVariance", sourceVarianceX, sourceVarianceY);
  point(root, "gravity", gravityX, gravityY);
  value(root, "emitterType", emitterType);
  value(root, "maxParticles", maxParticles);
  value(root, "particleLifeSpan", lifespan);
  // XML names are case-sensitive, so the "Lifespan" here and the "LifeSpan" above must each keep
  // their spelling.
  value(root, "particleLifespanVariance", lifespanVariance);
  value(root, "startParticleSize", startSize);
  value(root, "startParticleSizeVariance", startSizeVariance);
  value(root, "finishParticleSize", finishSize);
  // The capital F belongs to the element's name; changing it would make a different element.
  value(root, "FinishParticleSizeVariance", finishSizeVariance);
  value(root, "angle", angle);
  value(root, "angleVariance", angleVariance);
  value(root, "rotationStart", rotationStart);
  value(root, "rotationStartVariance", rotationStartVariance);
  value(root, "rotationEnd", rotationEnd);
  value(root, "rotationEndVariance", rotationEndVariance);
  value(root, "speed", speed);
  value(root, "speedVariance", speedVariance);
  value(root, "radialAcceleration", radialAcceleration);
  value(root, "radialAccelVariance", radialAccelVariance);
  value(root, "tangentialAcceleration", tangentialAcceleration);
  value(root, "tangentialAccelVariance", tangentialAccelVariance);
  value(root, "maxRadius", maxRadius);
  value(root, "maxRadiusVariance", maxRadiusVariance);
  value(root, "minRadius", minRadius);
  value(root, "rotatePerSecond", rotatePerSecond);
  value(root, "rotatePerSecondVariance", rotatePerSecondVariance);
  color(root, "startColor", startColor);
  color(root, "startColorVariance", startColorVariance);
  color(root, "finishColor", finishColor);
  color(root, "finishColorVariance", finishColorVariance);
  value(root, "blendFuncSource", blendSource);
  value(root, "blendFuncDestination", blendDestination);
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

}  // namespace assetgen::particles
