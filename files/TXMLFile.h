#pragma once
// A small wrapper around the XML document model for the XML project file:
// named element paths, typed element texts and attributes with defaults, and
// status codes of the last read and write instead of exceptions.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Results of the last read operation.
enum TXmlReadStatus : std::uint8_t
{
    xrsRead = 0,
    xrsNotLoaded = 1,   ///< the file could not be loaded (the parser's message is in LoadError)
    xrsNotFound = 2,    ///< the element was not found
    xrsNoConvert = 3,   ///< the text could not be converted
    xrsNoParent = 4,    ///< there was no parent element
    xrsNoValue = 5,     ///< the element's value could not be read
    xrsNoAttribute = 6, ///< the attribute was not found
};

/// Results of the last write operation.
enum TXmlWriteStatus : std::uint8_t
{
    xwsWritten = 0,
    xwsNotSet = 1,   ///< the value could not be set
    xwsNoParent = 2, ///< there was no parent element
};

class TXMLFile
{
public:
    /// `text` with every character XML 1.0 cannot hold replaced by a blank, counted in
    /// ReplacedCharacters.
    std::string XmlText(const std::string& text);

    using Node = pugi::xml_node;

    /// An empty document; when `fileName` names an existing file it is loaded
    /// (a failure sets ReadStatus 1 and leaves the document empty).
    explicit TXMLFile(std::string fileName);
    /// The same, then `root` is the document element (emptied first when `clear`).
    TXMLFile(std::string fileName, Node& root, bool clear);

    std::string FileName;
    pugi::xml_document Document;
    std::uint8_t ReadStatus = xrsRead;
    std::uint8_t WriteStatus = xwsWritten;
    /// The parser's message of a failed load.
    std::string LoadError;
    /// Characters that XML 1.0 cannot hold (control characters other than tab, CR and LF) that
    /// the writers replaced by blanks since the document was made; the caller says so once.
    std::size_t ReplacedCharacters = 0;

    void Clear();
    /// Empties the document and makes the root element with the attributes
    /// "program", "generator" and "version"; returns the root.
    Node WriteHeader(const std::string& rootName, const std::string& program, const std::string& version);
    /// Writes the document to FileName, replacing an old file only once the new
    /// one is complete. Throws EKvError ("File name not known", or the write error).
    void Save();
    /// The document as text, as Save writes it.
    std::string SaveToString() const;

    /// Walks `path` from `parent` (from the top of the document when `parent`
    /// is null); adds missing elements when `create`. Null when not found.
    Node FindPath(Node parent, const std::vector<std::string>& path, bool create);
    /// Always appends a new child element.
    Node AddElement(Node parent, const std::string& name);

    /// Sets an attribute; characters XML 1.0 cannot hold become blanks (see ReplacedCharacters).
    void SetAttr(Node element, const std::string& name, const std::string& text);
    std::string GetAttrText(Node element, const std::string& name, const std::string& def);
    int GetAttrInt(Node element, const std::string& name, int def);
    /// True for "true" (any case) or a non-zero number, false for "false" or 0.
    bool GetAttrBool(Node element, const std::string& name, bool def);
    double GetAttrFloat(Node element, const std::string& name, double def);

    /// Text of the child element `name` of `parent`.
    std::string ReadText(Node parent, const std::string& name, const std::string& def);
    double ReadFloat(Node parent, const std::string& name, double def);
    /// The text of `element` itself as a number; `def` when it is not one.
    double ElementFloat(Node element, double def);
    int ReadInt(Node parent, const std::string& name, int def);
    /// "true", "T", "Yes" and "false", "F", "No" in any case; anything else keeps `def`.
    bool ReadBool(Node parent, const std::string& name, bool def);

    /// Sets the text of the child element `name`, reusing an existing child
    /// when `findExisting`, otherwise appending one. Returns the element.
    Node WriteText(Node parent, const std::string& name, bool findExisting, const std::string& text);
    /// The value in fixed notation with `decimals` digits ("%0.3f" is 3). Throws
    /// kv::ELimitError for a value no file may hold (kv::WritableFixed).
    Node WriteFloat(Node parent, const std::string& name, bool findExisting, int decimals, double value);
    Node WriteInt(Node parent, const std::string& name, bool findExisting, int value);
    Node WriteBool(Node parent, const std::string& name, bool findExisting, bool value);

private:
    void load();
    bool readValue(Node parent, const std::string& name, std::string& text);
};

namespace kv {

/// True when `name` (UTF-8) is a valid XML element or attribute name.
bool IsXmlName(std::string_view name);

/// The text of a floating-point attribute that has no fixed pattern.
std::string XmlFloatText(double value);

} // namespace kv
