/*
 * Builds module paths as text: a helper picks a stem and its pairs, query joins the pairs, and
 * ModulePath::build puts stem and query together. surveyQuery returns the bare query instead.
 */
#include "AG/cPath.h"

#include "AG/cGlobal.h"
#include "platform/loader/ModulePath.h"

namespace moa {

std::string cPath::query(const Pairs& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    if (!out.empty()) out += '&';
    // The key goes in as it is, so it must already fit a query; an & inside a value is encoded and
    // cannot start a new pair.
    out += key + "=" + platform::encodeQueryValue(value);
  }
  return out;
}

std::string cPath::module(const std::string& stem, const Pairs& pairs) {
  return platform::ModulePath::build(stem, query(pairs));
}

std::string cPath::entry() {
  return module(_ENTRY);
}

std::string cPath::surveyQuery(bool profileStored) {
  return query({{"survey", profileStored ? "1" : "0"}});
}

std::string cPath::video(const std::string& videoPath) {
  return module(_VIDEO, {{"url", videoPath}, {"type", "1"}});
}

std::string cPath::event() {
  return module(_EVENT);
}

std::string cPath::sign(const std::string& type) {
  return module(_SIGN,
                {{"name", cGlobal::name}, {"age", cGlobal::age}, {"area", cGlobal::area}, {"type", type}});
}

std::string cPath::study(const std::string& stem) {
  return module(stem, {{"name", cGlobal::name}, {"sound", std::to_string(cGlobal::effect)}});
}

}  // namespace moa
