/*
 * Stores a material's properties as three lists of named values, searched from the front by exact
 * name. The setters overwrite the first match or append, so they add no duplicates, and the
 * getters fall back to a default. The main colour sits on top of this and may live under either of
 * two names. The registrations at the end let content fill the lists.
 */
#include "engine/render/Material.h"

#include "engine/data/Reflect.h"

namespace engine {

// The lists are separate, so one name may exist in several of them; a match in any is enough.
bool Material::HasProperty(const std::string& n) const {
  for (auto& c : colors) if (c.name == n) return true;
  for (auto& f : floats) if (f.name == n) return true;
  for (auto& t : textures) if (t.name == n) return true;
  return false;
}

Color Material::GetColor(const std::string& n) const {
  for (auto& c : colors) if (c.name == n) return c.value;
  return Color::white();
}

void Material::SetColor(const std::string& n, const Color& value) {
  for (auto& c : colors)
    if (c.name == n) { c.value = value; return; }
  colors.push_back({n, value});
}

float Material::GetFloat(const std::string& n) const {
  for (auto& f : floats) if (f.name == n) return f.value;
  return 0;
}

void Material::SetFloat(const std::string& n, float value) {
  for (auto& f : floats)
    if (f.name == n) { f.value = value; return; }
  floats.push_back({n, value});
}

std::string Material::GetTexture(const std::string& n) const {
  for (auto& t : textures) if (t.name == n) return t.path;
  return "";
}

void Material::SetTexture(const std::string& n, const std::string& path) {
  for (auto& t : textures)
    if (t.name == n) { t.path = path; return; }
  textures.push_back({n, path});
}

// Searches directly instead of calling GetColor("_BaseColor"), whose white for a missing colour
// could not be told from a white that was set.
Color Material::mainColor() const {
  for (auto& c : colors) if (c.name == "_BaseColor") return c.value;
  return GetColor("_Color");
}

// Writes to the property mainColor() reads. Setting "_Color" while "_BaseColor" exists would not
// change the main colour.
void Material::SetMainColor(const Color& c) {
  bool base = false;
  for (auto& p : colors) base = base || p.name == "_BaseColor";
  SetColor(base ? "_BaseColor" : "_Color", c);
}

std::unique_ptr<Material> Material::Instantiate() const {
  // The lists are copied by value, so changes to the instance leave the source as it was. The
  // suffix builds on the display name: an instance of "Stone (Instance)" is called "Stone
  // (Instance) (Instance)".
  auto m = std::make_unique<Material>();
  m->colors = colors;
  m->floats = floats;
  m->textures = textures;
  m->displayName_ = displayName() + " (Instance)";
  return m;
}

std::string Material::ToString() const { return displayName() + " (Material)"; }

// The three property types are registered as records without a base; only Material itself is a
// DataAsset.
static TypeRegistration<MaterialColor> colorRecord("MaterialColor", [](auto& t) {
  t.Field("name", &MaterialColor::name);
  t.Field("value", &MaterialColor::value);
});
static TypeRegistration<MaterialFloat> floatRecord("MaterialFloat", [](auto& t) {
  t.Field("name", &MaterialFloat::name);
  t.Field("value", &MaterialFloat::value);
});
static TypeRegistration<MaterialTexture> textureRecord("MaterialTexture", [](auto& t) {
  t.Field("name", &MaterialTexture::name);
  t.Field("path", &MaterialTexture::path);
});

static TypeRegistration<Material> registration("Material", [](auto& t) {
  t.template Base<DataAsset>();
  t.Field("colors", &Material::colors);
  t.Field("floats", &Material::floats);
  t.Field("textures", &Material::textures);
});

}  // namespace engine
