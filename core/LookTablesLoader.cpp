// The content tables of described looks: machine tops, animal kinds and screen pictures.
#include "core/DataFileReader.h"

namespace datafile {
namespace {

// Turns three JSON tables of looks into GameData records, checking fields as they are read. Each
// loader walks its file's rows in order, passes the row's name to UniqueName with a map that lives
// for that one load, and appends the record once its fields are read. Machine tops and animals
// share ReadPart, while icons read their layers in place. The code relies on Fail not returning:
// after a failed check it goes straight on to use the value.
unsigned ColourField(const Entry& row, const std::string& field) {
  const std::string text = row.String(field);
  if (!IsHexColour(text)) row.Fail(field, "must be a colour written \"#RRGGBB\", is \"" + text + "\"");
  // Skips the "#" and reads the rest as base 16, so "#FF8000" gives 0xFF8000, with red in the
  // highest byte.
  return static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
}

// [x, y, z] with each number within the bounds; absent gives the fallback.
void Triple(const Entry& row, const std::string& field, double bound, float (&out)[3], bool required) {
  if (!row.Has(field)) {
    if (required) row.Fail(field, "is missing");
    // out is left untouched, so the fallback is whatever the caller's record already holds.
    return;
  }
  const json& list = row.List(field);
  if (list.size() != 3) row.Fail(field, "must be [x, y, z]");
  for (size_t i = 0; i < 3; ++i) {
    // The bound counts in both directions: with 20, both -20 and 20 pass and 20.5 fails. The type
    // is tested first so that only a number is converted.
    if (!list[i].is_number() || std::abs(list[i].get<double>()) > bound) {
      row.Fail(field, "must be [x, y, z] with numbers of at most " + std::to_string(static_cast<int>(bound)));
    }
    out[i] = list[i].get<float>();
  }
}

const std::vector<std::string> kIconShapes = {"RoundedRect", "Ellipse", "Ring", "Diamond", "None"};

// ReadPart's error text spells these names out again, so a new shape has to be added in both
// places.
const std::vector<std::string> kWorldShapes = {"Box", "RoundedBox", "Cylinder", "Cone", "Sphere", "Capsule", "Torus"};

LookPart ReadPart(const FileReader& reader, const json& value, const std::string& label, bool roofAllowed = false) {
  Entry row(reader, value, label);
  LookPart part;
  part.name = row.String("name");
  part.shape = row.String("shape");
  if (std::find(kWorldShapes.begin(), kWorldShapes.end(), part.shape) == kWorldShapes.end()) {
    row.Fail("shape", "\"" + part.shape +
                          "\" is not a shape for a part; use Box, RoundedBox, Cylinder, Cone, Sphere, "
                          "Capsule or Torus");
  }
  // "roof" is caught here because ColourField would reject it as no hex colour. It sets a flag and
  // leaves colour at its default. Where roofAllowed is false, "roof" goes to ColourField and fails
  // like any other wrong colour.
  if (roofAllowed && value.contains("colour") && value["colour"] == "roof") {
    part.roofColour = true;
  } else {
    part.colour = ColourField(row, "colour");
  }
  Triple(row, "position", 20, part.position, true);
  Triple(row, "scale", 20, part.scale, true);
  // Optional, unlike position and scale; without it the part keeps the rotation LookPart starts
  // with.
  Triple(row, "rotation", 360, part.rotation, false);
  if (row.Has("shadow")) {
    const json& shadow = value["shadow"];
    if (!shadow.is_boolean()) row.Fail("shadow", "must be true or false");
    part.shadow = shadow.get<bool>();
  }
  if (row.Has("innerRadius")) part.innerRadius = row.Float("innerRadius", 0, 0.5);
  return part;
}

}  // namespace

void LoadIcons(const std::string& folder, GameData& data) {
  FileReader reader(folder, "icons.json");
  const json& rows = reader.Array("icons", 1);
  std::map<std::string, size_t> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string label = Label("icon", i, rows[i]);
    Entry row(reader, rows[i], label);
    IconPicture picture;
    picture.name = row.String("name");
    UniqueName(row, names, picture.name, "icon", i);
    const json& layers = row.List("layers");
    if (layers.empty() || layers.size() > 12) row.Fail("layers", "must hold 1 to 12 layers");
    for (size_t l = 0; l < layers.size(); ++l) {
      // Layers have no name of their own, so messages identify them by index, counted from 0.
      Entry layerRow(reader, layers[l], label + ": layer " + std::to_string(l));
      IconLayer layer;
      layer.shape = layerRow.String("shape");
      if (std::find(kIconShapes.begin(), kIconShapes.end(), layer.shape) == kIconShapes.end()) {
        layerRow.Fail("shape", "\"" + layer.shape +
                                   "\" is not a picture shape; use RoundedRect, Ellipse, Ring, "
                                   "Diamond or None");
      }
      if (layerRow.Has("colour")) layer.colour = ColourField(layerRow, "colour");
      if (layerRow.Has("box")) {
        const json& box = layerRow.List("box");
        if (box.size() != 4) layerRow.Fail("box", "must be [x, y, width, height]");
        for (size_t b = 0; b < 4; ++b) {
          // In these fractions 1 is the full picture, so a layer may start outside it: an x of
          // -0.5 begins half a picture before the edge.
          if (!box[b].is_number() || box[b].get<double>() < -0.5 || box[b].get<double>() > 1.5) {
            layerRow.Fail("box", "must be [x, y, width, height] in fractions of the picture, from -0.5 to 1.5");
          }
          layer.box[b] = box[b].get<float>();
        }
      }
      if (layerRow.Has("rotation")) layer.rotation = layerRow.Float("rotation", -360, 360);
      if (layerRow.Has("glyph")) layer.glyph = layerRow.String("glyph");
      if (layerRow.Has("glyphColour")) layer.glyphColour = ColourField(layerRow, "glyphColour");
      // Checked after the glyph is read: a layer with neither shape nor glyph would have nothing
      // to show.
      if (layer.shape == "None" && layer.glyph.empty()) layerRow.Fail("glyph", "a layer of shape None needs a glyph");
      picture.layers.push_back(std::move(layer));
    }
    data.icons.push_back(std::move(picture));
  }
}

void LoadLooks(const std::string& folder, GameData& data) {
  FileReader reader(folder, "looks.json");
  const json& rows = reader.Array("machineTops", 1);
  std::map<std::string, size_t> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string label = Label("machine top", i, rows[i]);
    Entry row(reader, rows[i], label);
    MachineTop top;
    top.name = row.String("name");
    UniqueName(row, names, top.name, "machine top", i);
    const json& parts = row.List("parts");
    if (parts.empty() || parts.size() > 20) row.Fail("parts", "must hold 1 to 20 parts");
    for (size_t p = 0; p < parts.size(); ++p) {
      // The final true lets machine parts use "roof" as their colour. The label joins row and
      // part, so a message points to the exact part.
      top.parts.push_back(ReadPart(reader, parts[p], label + ": " + Label("part", p, parts[p]), true));
    }
    // Required, so a top without smoke still needs the field; a smokeRate of 0 is accepted.
    Triple(row, "smoke", 20, top.smoke, true);
    top.smokeRate = row.Float("smokeRate", 0, 50);
    data.machineTops.push_back(std::move(top));
  }
}

void LoadAnimals(const std::string& folder, GameData& data) {
  FileReader reader(folder, "animals.json");
  const json& rows = reader.Array("animals", 1);
  std::map<std::string, size_t> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string label = Label("animal", i, rows[i]);
    Entry row(reader, rows[i], label);
    AnimalKind kind;
    kind.name = row.String("name");
    UniqueName(row, names, kind.name, "animal", i);
    const json& parts = row.List("parts");
    if (parts.empty() || parts.size() > 40) row.Fail("parts", "must hold 1 to 40 parts");
    for (size_t p = 0; p < parts.size(); ++p) {
      // roofAllowed stays false here, so an animal part must give a hex colour.
      kind.parts.push_back(ReadPart(reader, parts[p], label + ": " + Label("part", p, parts[p])));
    }
    kind.floor = ColourField(row, "floor");
    // The lower bounds above 0 here and for radius, height and labelHeight rule out zero and
    // negative values; lieDepth and peckAngle may be 0.
    kind.speed = row.Float("speed", 0.1, 10);
    kind.radius = row.Float("radius", 0.1, 3);
    kind.height = row.Float("height", 0.1, 6);
    kind.labelHeight = row.Float("labelHeight", 0.2, 8);
    kind.lieDepth = row.Float("lieDepth", 0, 3);
    kind.peckAngle = row.Float("peckAngle", 0, 90);
    // Unlike parts, sounds have no count check here, so an empty list simply adds none.
    for (const json& sound : row.List("sounds")) {
      long long id = 0;
      if (!platform::WholeNumberWithin(sound, 0, kBig, id))
        row.Fail("sounds", "must list sound ids, has " + platform::ShownValue(sound));
      kind.sounds.push_back(static_cast<int>(id));
    }
    // Appended last, so a kind that fails a check above never reaches data; kind is moved from and
    // must not be used afterwards.
    data.animalKinds.push_back(std::move(kind));
  }
}

}  // namespace datafile
