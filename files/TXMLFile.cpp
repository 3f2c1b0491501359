#include "files/TXMLFile.h"

#include "base/FileBytes.h"
#include "base/KvError.h"
#include "base/NumText.h"
#include "files/FileLimits.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <strings.h>

namespace {

// A project file is a few hundred kilobytes; refuse to load anything absurd.
constexpr std::size_t kMaxXmlSize = std::size_t(256) << 20;

bool equalNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool textToInt(std::string_view text, int& out)
{
    long long v = 0;
    if (!kv::ParseInt(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

bool textToFloat(std::string_view text, double& out)
{
    double v = 0;
    if (!kv::ParseDouble(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace

std::string TXMLFile::XmlText(const std::string& text)
{
    // XML 1.0 allows no control character but tab, line feed and carriage return, not even as
    // a character reference; a NUL would also end the text early. Each becomes a blank.
    std::string clean = text;
    for (char& c : clean) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            c = ' ';
            ++ReplacedCharacters;
        }
    }
    return clean;
}

TXMLFile::TXMLFile(std::string fileName) : FileName(std::move(fileName))
{
    load();
}

TXMLFile::TXMLFile(std::string fileName, Node& root, bool clear) : FileName(std::move(fileName))
{
    load();
    if (clear) Clear();
    root = Document.document_element();
}

void TXMLFile::load()
{
    std::error_code ec;
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec)) return;
    std::string content;
    pugi::xml_parse_result result;
    if (!kv::ReadFileBytes(FileName, content, kMaxXmlSize)) {
        LoadError = "The file could not be read";
    } else {
        result = Document.load_buffer(content.data(), content.size());
        if (result) return;
        LoadError = result.description();
    }
    ReadStatus = xrsNotLoaded;
    Clear();
}

void TXMLFile::Clear()
{
    Document.reset();
}

TXMLFile::Node TXMLFile::WriteHeader(const std::string& rootName, const std::string& program,
                                     const std::string& version)
{
    Clear();
    Node root = Document.append_child(rootName.c_str());
    SetAttr(root, "program", program);
    SetAttr(root, "generator", "Vantorel Software");
    SetAttr(root, "version", version);
    return root;
}

std::string TXMLFile::SaveToString() const
{
    struct StringWriter : pugi::xml_writer
    {
        std::string text;
        void write(const void* data, size_t size) override
        {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    Document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(writer.text);
}

void TXMLFile::Save()
{
    if (FileName.empty()) throw EKvError("File name not known");
    kv::SaveFileAtomically(FileName, SaveToString());
}

TXMLFile::Node TXMLFile::FindPath(Node parent, const std::vector<std::string>& path, bool create)
{
    Node node = parent;
    std::size_t i = 0;
    if (!node) {
        if (path.empty()) return {};
        Node top = Document.document_element();
        if (top && equalNoCase(top.name(), path[0]))
            node = top;
        else if (!(node = Document.child(path[0].c_str())) && create)
            node = Document.append_child(path[0].c_str());
        if (!node) return {};
        i = 1;
    }
    for (; i < path.size(); ++i) {
        Node child = node.child(path[i].c_str());
        if (!child && create) child = node.append_child(path[i].c_str());
        if (!child) return {};
        node = child;
    }
    return node;
}

TXMLFile::Node TXMLFile::AddElement(Node parent, const std::string& name)
{
    if (!parent) {
        WriteStatus = xwsNoParent;
        return {};
    }
    WriteStatus = xwsWritten;
    return parent.append_child(name.c_str());
}

void TXMLFile::SetAttr(Node element, const std::string& name, const std::string& text)
{
    if (!element) {
        WriteStatus = xwsNoParent;
        return;
    }
    pugi::xml_attribute attr = element.attribute(name.c_str());
    if (!attr) attr = element.append_attribute(name.c_str());
    WriteStatus = attr && attr.set_value(XmlText(text).c_str()) ? xwsWritten : xwsNotSet;
}

std::string TXMLFile::GetAttrText(Node element, const std::string& name, const std::string& def)
{
    if (!element) {
        ReadStatus = xrsNoParent;
        return def;
    }
    pugi::xml_attribute attr = element.attribute(name.c_str());
    if (!attr) {
        ReadStatus = xrsNoAttribute;
        return def;
    }
    ReadStatus = xrsRead;
    return attr.value();
}

int TXMLFile::GetAttrInt(Node element, const std::string& name, int def)
{
    const std::string text = GetAttrText(element, name, {});
    if (ReadStatus != xrsRead) return def;
    int v = def;
    if (!textToInt(text, v)) {
        ReadStatus = xrsNoConvert;
        return def;
    }
    return v;
}

bool TXMLFile::GetAttrBool(Node element, const std::string& name, bool def)
{
    const std::string text = GetAttrText(element, name, {});
    if (ReadStatus != xrsRead) return def;
    if (equalNoCase(text, "true")) return true;
    if (equalNoCase(text, "false")) return false;
    double v = 0;
    if (textToFloat(text, v)) return v != 0;
    ReadStatus = xrsNoConvert;
    return def;
}

double TXMLFile::GetAttrFloat(Node element, const std::string& name, double def)
{
    const std::string text = GetAttrText(element, name, {});
    if (ReadStatus != xrsRead) return def;
    double v = def;
    if (!textToFloat(text, v)) {
        ReadStatus = xrsNoConvert;
        return def;
    }
    return v;
}

bool TXMLFile::readValue(Node parent, const std::string& name, std::string& text)
{
    if (!parent) {
        ReadStatus = xrsNoParent;
        return false;
    }
    Node child = parent.child(name.c_str());
    if (!child) {
        ReadStatus = xrsNotFound;
        return false;
    }
    ReadStatus = xrsRead;
    text = child.text().get();
    return true;
}

std::string TXMLFile::ReadText(Node parent, const std::string& name, const std::string& def)
{
    std::string text;
    return readValue(parent, name, text) ? text : def;
}

double TXMLFile::ReadFloat(Node parent, const std::string& name, double def)
{
    std::string text;
    double v = def;
    if (readValue(parent, name, text) && !textToFloat(text, v)) {
        ReadStatus = xrsNoConvert;
        return def;
    }
    return v;
}

double TXMLFile::ElementFloat(Node element, double def)
{
    double v = def;
    ReadStatus = xrsRead;
    if (!element) {
        ReadStatus = xrsNotFound;
        return def;
    }
    if (!textToFloat(element.text().get(), v)) {
        ReadStatus = xrsNoConvert;
        return def;
    }
    return v;
}

int TXMLFile::ReadInt(Node parent, const std::string& name, int def)
{
    std::string text;
    int v = def;
    if (readValue(parent, name, text) && !textToInt(text, v)) {
        ReadStatus = xrsNoConvert;
        return def;
    }
    return v;
}

bool TXMLFile::ReadBool(Node parent, const std::string& name, bool def)
{
    std::string text;
    if (!readValue(parent, name, text)) return def;
    for (const char* yes : {"true", "T", "Yes"})
        if (equalNoCase(text, yes)) return true;
    for (const char* no : {"false", "F", "No"})
        if (equalNoCase(text, no)) return false;
    ReadStatus = xrsNoConvert;
    return def;
}

TXMLFile::Node TXMLFile::WriteText(Node parent, const std::string& name, bool findExisting,
                                   const std::string& text)
{
    if (!parent) {
        WriteStatus = xwsNoParent;
        return {};
    }
    Node child = findExisting ? parent.child(name.c_str()) : Node();
    if (!child) child = parent.append_child(name.c_str());
    WriteStatus = child && child.text().set(XmlText(text).c_str()) ? xwsWritten : xwsNotSet;
    return child;
}

TXMLFile::Node TXMLFile::WriteFloat(Node parent, const std::string& name, bool findExisting, int decimals,
                                    double value)
{
    return WriteText(parent, name, findExisting, kv::WritableFixed(value, decimals, name));
}

TXMLFile::Node TXMLFile::WriteInt(Node parent, const std::string& name, bool findExisting, int value)
{
    return WriteText(parent, name, findExisting, std::to_string(value));
}

TXMLFile::Node TXMLFile::WriteBool(Node parent, const std::string& name, bool findExisting, bool value)
{
    return WriteText(parent, name, findExisting, value ? "true" : "false");
}
