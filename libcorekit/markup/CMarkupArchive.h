#pragma once

#include <vector>

#include <QString>

#include "libcorekit/markup/DocumentXml.h"

// An XML document with a current position that reads and writes typed values as
// element text or attribute values, optionally under a namespace prefix. It is
// opened on a file or a string and written back to its file when it closes.
class CMarkupArchive : public nbk::DocumentXml {
public:
    enum ModeFlags : unsigned long {
        ArchiveModeCreate = 1,
        ArchiveModeMustFindName = 2,
        ArchiveModeWriteOnClose = 4,
    };

    explicit CMarkupArchive(unsigned long modeFlags = ArchiveModeCreate);
    CMarkupArchive(CMarkupArchive const &) = default;
    CMarkupArchive &operator=(CMarkupArchive const &) = default;
    ~CMarkupArchive() override;

    void SetModeFlag(unsigned long flags) { modeFlags = flags; }
    bool IsCreateMode() const { return (modeFlags & ArchiveModeCreate) != 0; }
    bool IsMustFindNameMode() const { return (modeFlags & ArchiveModeMustFindName) != 0; }
    bool IsStoring() const { return storing; }
    bool IsLoading() const { return !storing; }
    bool IsOpen() const { return open; }

    bool SetNameSpace(QString const &nameSpace);
    // The prefix without its colon.
    QString GetNameSpace() const;

    // Storing: empties the document and opens. Loading: reads the named file (its
    // encoding taken from its declaration) and answers whether it parsed.
    bool Open(QString const &fileName, bool storing);
    // Opens on a text for loading; false for a null text or malformed XML.
    bool OpenString(QString const &text);
    // False when not open. A storing archive with the write-on-close flag writes
    // its file in UTF-8, through a temporary file renamed over the target, and
    // answers false when that fails. The archive is closed in every open case.
    bool Close();

    // The name-taking operations put the namespace prefix in front of the name.
    bool FindElem(QString const &name = QString()) override;
    bool FindChildElem(QString const &name = QString()) override;
    bool AddElem(QString const &name, QString const &data = QString()) override;
    bool AddChildElem(QString const &name, QString const &data = QString()) override;

    // Typed adders (names without the prefix).
    bool AddElemBool(QString const &name, bool value);
    bool AddChildElemBool(QString const &name, bool value);
    bool AddAttribBool(QString const &name, bool value);
    bool AddChildAttribBool(QString const &name, bool value);
    bool AddElemUINT(QString const &name, unsigned int value);
    bool AddChildElemUINT(QString const &name, unsigned int value);
    bool AddAttribUINT(QString const &name, unsigned int value);
    bool AddChildAttribUINT(QString const &name, unsigned int value);
    bool AddElemLong(QString const &name, long value);
    bool AddChildElemLong(QString const &name, long value);
    bool AddAttribLong(QString const &name, long value);
    bool AddChildAttribLong(QString const &name, long value);
    bool AddElemDouble(QString const &name, double value);
    bool AddChildElemDouble(QString const &name, double value);
    bool AddAttribDouble(QString const &name, double value);
    bool AddChildAttribDouble(QString const &name, double value);
    bool AddElemFloat(QString const &name, float value);
    bool AddChildElemFloat(QString const &name, float value);
    bool AddAttribFloat(QString const &name, float value);
    bool AddChildAttribFloat(QString const &name, float value);
    bool AddElemVectorDouble(QString const &name, std::vector<double> const &values);
    bool AddChildElemVectorDouble(QString const &name, std::vector<double> const &values);
    bool AddAttribVectorDouble(QString const &name, std::vector<double> const &values);
    bool AddChildAttribVectorDouble(QString const &name, std::vector<double> const &values);

    // Typed getters of the main element, the child element and their attributes.
    bool GetDataBool() const { return ToBool(GetData()); }
    unsigned int GetDataUINT() const { return ToUINT(GetData()); }
    int GetDataInt() const { return ToInt(GetData()); }
    double GetDataDouble() const { return ToDouble(GetData()); }
    float GetDataFloat() const { return ToFloat(GetData()); }
    void GetDataVectorDouble(std::vector<double> &v) const { StringToVector(GetData(), v); }
    bool GetChildDataBool() const { return ToBool(GetChildData()); }
    unsigned int GetChildDataUINT() const { return ToUINT(GetChildData()); }
    int GetChildDataInt() const { return ToInt(GetChildData()); }
    double GetChildDataDouble() const { return ToDouble(GetChildData()); }
    float GetChildDataFloat() const { return ToFloat(GetChildData()); }
    void GetChildDataVectorDouble(std::vector<double> &v) const { StringToVector(GetChildData(), v); }
    bool GetAttribBool(QString const &a) const { return ToBool(GetAttrib(a)); }
    unsigned int GetAttribUINT(QString const &a) const { return ToUINT(GetAttrib(a)); }
    int GetAttribInt(QString const &a) const { return ToInt(GetAttrib(a)); }
    double GetAttribDouble(QString const &a) const { return ToDouble(GetAttrib(a)); }
    float GetAttribFloat(QString const &a) const { return ToFloat(GetAttrib(a)); }
    void GetAttribVectorDouble(QString const &a, std::vector<double> &v) const { StringToVector(GetAttrib(a), v); }
    bool GetChildAttribBool(QString const &a) const { return ToBool(GetChildAttrib(a)); }
    unsigned int GetChildAttribUINT(QString const &a) const { return ToUINT(GetChildAttrib(a)); }
    int GetChildAttribInt(QString const &a) const { return ToInt(GetChildAttrib(a)); }
    double GetChildAttribDouble(QString const &a) const { return ToDouble(GetChildAttrib(a)); }
    float GetChildAttribFloat(QString const &a) const { return ToFloat(GetChildAttrib(a)); }
    void GetChildAttribVectorDouble(QString const &a, std::vector<double> &v) const
    {
        StringToVector(GetChildAttrib(a), v);
    }

    // Find and get: the out value is written only when the element was found.
    bool FindGetData(QString const &name, int &value);
    bool FindGetData(QString const &name, unsigned long &value);
    bool FindGetData(QString const &name, double &value);
    bool FindGetData(QString const &name, std::vector<double> &value);
    bool FindGetData(QString const &name, bool &value);
    bool FindGetChildData(QString const &name, int &value);
    bool FindGetChildData(QString const &name, unsigned long &value);
    bool FindGetChildData(QString const &name, double &value);
    bool FindGetChildData(QString const &name, std::vector<double> &value);
    bool FindGetChildData(QString const &name, bool &value);

    // Searches by attribute value among the following elements (children).
    bool FindElemAttrib(QString const &name, QString const &attribName, QString const &attribValue);
    bool FindChildElemAttrib(QString const &name, QString const &attribName, QString const &attribValue);

    // Numbers written with "%g" (six significant digits), each followed by a
    // space, with a line feed after every hundredth.
    static void VectorToString(std::vector<double> const &values, QString &text);
    // White-space separated numbers, up to the first text that is not a number;
    // the vector is resized to the count read.
    static void StringToVector(QString const &text, std::vector<double> &values);

    // The conversions of the typed getters: "true" exactly; the scan forms of
    // "%u", "%d", "%lf" and "%f" (leading white space, a number prefix, 0 when none).
    static bool ToBool(QString const &text);
    static unsigned int ToUINT(QString const &text);
    static int ToInt(QString const &text);
    static double ToDouble(QString const &text);
    static float ToFloat(QString const &text);
    // "%g" in the C locale.
    static QString FormatDouble(double value);

private:
    QString Prefixed(QString const &name) const { return name.isNull() ? name : nameSpace + name; }

    unsigned long modeFlags;
    bool storing = true;
    bool open = false;
    QString fileName;
    QString nameSpace;
    QString scratch;
};
