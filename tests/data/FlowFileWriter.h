// Test-side writer of flow, command, condition and part records of any data version.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataRecordFile.h"
#include "data/flows/CmdType.h"
#include "data/flows/Flow.h"
#include "data/flows/FlowEnums.h"
#include "support/RecordWriter.h"

// One numeric block of a record as the files store it: present for file versions from
// `from` up to (not including) `until`. `get` reads element i of the member back.
template <class T>
struct FieldDesc {
  const char* name;
  int width;
  int count;
  int from;
  int until;
  double (*get)(const T&, int);
};
inline constexpr int kAlways = 0;
inline constexpr int kNever = 1 << 30;

template <class T>
using Layout = std::vector<FieldDesc<T>>;

// Independent descriptions of the stored bodies (the member tables of the file format).
extern const Layout<cFlow> kFlowFields;
extern const Layout<cFlowCmd> kCmdFields;
extern const Layout<cCond> kCondFields;
extern const Layout<cEdMove> kEdMoveFields;
extern const Layout<cEdShot> kEdShotFields;
extern const Layout<cKeyCond> kKeyCondFields;
extern const Layout<cCondList> kCondListFields;

// A stored value of any width, written as an int or a double.
struct Num {
  Num(int value) : v(value) {}
  Num(double value) : v(value) {}
  double v;
};
// Values by field name; a missing field or element is written as 0.
using FieldValues = std::map<std::string, std::vector<Num>>;

template <class T>
int FieldCount(const Layout<T>& layout, int version) {
  int n = 0;
  for (const auto& f : layout) n += version >= f.from && version < f.until;
  return n;
}

void WriteBlock(RecordWriter& w, int width, double value);

// Block count, blocks, string count and strings of one record body.
template <class T>
void WriteBody(RecordWriter& w, const Layout<T>& layout, int version, const FieldValues& values,
               const std::vector<std::string>& strings) {
  w.Int(FieldCount(layout, version));
  for (const auto& f : layout) {
    if (version < f.from || version >= f.until) continue;
    const auto it = values.find(f.name);
    for (int i = 0; i < f.count; ++i) {
      const bool given = it != values.end() && static_cast<std::size_t>(i) < it->second.size();
      WriteBlock(w, f.width, given ? it->second[static_cast<std::size_t>(i)].v : 0.0);
    }
  }
  w.Int(static_cast<std::int32_t>(strings.size()));
  for (const auto& s : strings) w.Str(s);
}

struct KeyCondDesc {
  KeyCondDesc(FieldValues b = {}) : body(std::move(b)) {}
  FieldValues body;
  std::vector<std::int8_t> states = std::vector<std::int8_t>(19, 0);
};

struct CondListDesc {
  CondListDesc(FieldValues b = {}, std::vector<FieldValues> c = {}) : body(std::move(b)), conds(std::move(c)) {}
  FieldValues body;
  std::vector<FieldValues> conds;  // written from version 766
};

struct FlowDesc;

struct CmdDesc {
  // Defined below FlowDesc: the member vector needs the complete type.
  CmdDesc(FieldValues b = {});
  FieldValues body;  // m_cNumbering, m_cType, ...
  std::string text;
  std::optional<FieldValues> move;
  std::optional<FieldValues> shot;
  std::optional<CondListDesc> condList;  // its presence word is written from version 764
  std::vector<FlowDesc> flows;
  std::vector<std::int32_t> params;
};

struct FlowDesc {
  FlowDesc(FieldValues b = {}) : body(std::move(b)) {}
  FieldValues body;
  std::string name;  // written from version 676
  std::vector<FieldValues> conds;
  std::vector<KeyCondDesc> keys;
  std::vector<CmdDesc> cmds;
};

inline CmdDesc::CmdDesc(FieldValues b) : body(std::move(b)) {}

void WriteCond(RecordWriter& w, int version, const FieldValues& cond);
void WriteKeyCond(RecordWriter& w, int version, const KeyCondDesc& key);
void WriteCondList(RecordWriter& w, int version, const CondListDesc& list);
void WriteCmd(RecordWriter& w, int version, const CmdDesc& cmd);
void WriteFlow(RecordWriter& w, int version, const FlowDesc& flow);

// A data file: the version header, then whatever `body` appends.
template <class F>
RecordWriter DataFile(int version, F body) {
  RecordWriter w;
  w.Int(version);
  body(w);
  return w;
}

// Opens the bytes as a data file (header read) for a record's Load.
DataFilePtr OpenBytes(const std::vector<std::uint8_t>& bytes);

// Loads one record from a file holding exactly that record; ok only when Load succeeded and
// consumed every byte.
template <class T>
bool LoadExactly(T& record, const RecordWriter& w) {
  DataFilePtr file = OpenBytes(w.Bytes());
  return file && record.Load(*file) && file->Remaining() == 0;
}

// The bytes a record's Save writes after the version header.
template <class T>
std::vector<std::uint8_t> SavedBytes(T& record) {
  DataFilePtr file = OpenDataBufferWrite();
  record.Save(*file);
  return {file->Bytes().begin() + 4, file->Bytes().end()};
}
