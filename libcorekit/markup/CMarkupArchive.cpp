/*
 * Adds file handling, a prefix for element names and typed values to the document and positions of
 * DocumentXml. Open and OpenString fill or empty the tree, the adders and finders work at its
 * current positions, and Close writes the file if the archive was opened for storing with
 * ArchiveModeWriteOnClose. Numbers travel as text: FormatDouble writes the real ones, and the
 * numeric To functions read a leading number and ignore what follows it. The typed adders share
 * the member scratch and the finders share the main and child positions, so what a search finds
 * depends on the calls before it.
 */
#include "libcorekit/markup/CMarkupArchive.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <QFile>
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

namespace {

// The text after its leading white space, as the scan functions skip it.
std::string SansBlancsDebut(QString const &text)
{
    // QChar::isSpace also accepts Unicode blanks such as the no-break space, a wider set than the
    // six ASCII blanks StringToVector skips. What remains is converted to UTF-8.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i).toStdString();
}

// Reads an optional sign and decimal digits; false when no digit follows.
bool LisEntier(std::string const &s, bool &negatif, uint64_t &valeur)
{
    std::size_t i = 0;
    negatif = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negatif = s[i] == '-';
        ++i;
    }
    // On failure valeur is left as the caller set it, though negatif may have changed.
    if (i >= s.size() || s[i] < '0' || s[i] > '9')
        return false;
    valeur = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        unsigned const chiffre = static_cast<unsigned>(s[i] - '0');
        // Tests before multiplying whether the next digit would overflow. Once at the maximum the
        // value stays there for the remaining digits, so the callers can clamp to their own range
        // without meeting a wrapped number.
        if (valeur > (std::numeric_limits<uint64_t>::max() - chiffre) / 10)
            valeur = std::numeric_limits<uint64_t>::max();
        else
            valeur = valeur * 10 + chiffre;
    }
    return true;
}

bool LisReel(std::string const &s, double &valeur)
{
    char const *debut = s.data();
    char const *fin = s.data() + s.size();
    bool negatif = false;
    // std::from_chars accepts no "+", so the sign is read by hand. It does accept "-", so without
    // the test for a second sign "+-5" would be read as -5.
    if (debut < fin && (*debut == '+' || *debut == '-')) {
        negatif = *debut == '-';
        ++debut;
        if (debut < fin && (*debut == '+' || *debut == '-'))
            return false;
    }
    double v = 0;
    auto const r = std::from_chars(debut, fin, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument)
        return false;
    // std::from_chars leaves v unchanged for such a number, so the characters it matched go to
    // strtod, which needs a terminated string: 1e999 becomes an infinity.
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range: the scan gives an infinity or zero, keeping the sign.
        std::string const partie(debut, r.ptr);
        v = std::strtod(partie.c_str(), nullptr);
    }
    valeur = negatif ? -v : v;
    return true;
}

} // namespace

CMarkupArchive::CMarkupArchive(unsigned long flags) : modeFlags(flags)
{
}

CMarkupArchive::~CMarkupArchive()
{
    // The result of Close is lost here, so a caller who needs to know whether the file was written
    // must call Close itself before the archive goes away.
    Close();
}

bool CMarkupArchive::SetNameSpace(QString const &ns)
{
    // The colon is stored with the prefix so that a tag is a plain concatenation: after
    // SetNameSpace("x"), FindElemAttrib looks for "x:a" when given "a". GetNameSpace takes the
    // colon off again.
    nameSpace = ns + u':';
    return true;
}

QString CMarkupArchive::GetNameSpace() const
{
    return nameSpace.isEmpty() ? nameSpace : nameSpace.left(nameSpace.size() - 1);
}

bool CMarkupArchive::Open(QString const &name, bool store)
{
    fileName = name;
    storing = store;
    // Storing touches no file yet: the name is only kept for Close. Open does not call Close, so a
    // document still waiting to be written must be closed first, or it is replaced unwritten.
    if (storing) {
        SetDoc(QString());
        open = true;
        return true;
    }
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        SetDoc(QString());
        open = false;
        return false;
    }
    // Set before the text is parsed, so the archive counts as open even when SetDoc returns false.
    open = true;
    return SetDoc(f.readAll());
}

bool CMarkupArchive::OpenString(QString const &text)
{
    // A null string is refused before any state changes; an empty one that is not null goes on to
    // SetDoc.
    if (text.isNull())
        return false;
    // With storing off and no file name, Close writes nothing for a document that came from a
    // string.
    storing = false;
    fileName.clear();
    open = true;
    return SetDoc(text);
}

bool CMarkupArchive::Close()
{
    if (!open)
        return false;
    // Cleared before the write, so each opening is written at most once: after a failed write
    // another Close returns false without trying again, and the destructor does nothing after an
    // explicit Close.
    open = false;
    if (!storing || (modeFlags & ArchiveModeWriteOnClose) == 0)
        return true;
    // The declaration is added here, and its encoding holds because the document is converted with
    // toUtf8 just below.
    QByteArray octets("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");
    octets += GetDoc().toUtf8();
    return EcritureFichierUtilisateur::Ecris(fileName, octets);
}

bool CMarkupArchive::FindElem(QString const &name)
{
    // The name passes through Prefixed here and in the three methods that follow, unlike in the
    // typed adders, whose callers give the full tag.
    return DocumentXml::FindElem(Prefixed(name));
}

bool CMarkupArchive::FindChildElem(QString const &name)
{
    return DocumentXml::FindChildElem(Prefixed(name));
}

bool CMarkupArchive::AddElem(QString const &name, QString const &data)
{
    return DocumentXml::AddElem(Prefixed(name), data);
}

bool CMarkupArchive::AddChildElem(QString const &name, QString const &data)
{
    return DocumentXml::AddChildElem(Prefixed(name), data);
}

QString CMarkupArchive::FormatDouble(double value)
{
    char tampon[64];
    // Six significant digits in the style of "%g", with a point whatever the locale: 0.1 gives 0.1
    // and 1234567 gives 1.23457e+06, so further digits are lost on writing. The longest result,
    // such as -1.23457e+308, fits the buffer easily.
    auto const r = std::to_chars(tampon, tampon + sizeof tampon, value, std::chars_format::general, 6);
    return QString::fromLatin1(tampon, r.ptr - tampon);
}

// The typed adders call the document's own adders: their names take no prefix.
#define NBK_ADDERS(Suffixe, Type, Texte)                                                                               \
    bool CMarkupArchive::AddElem##Suffixe(QString const &name, Type value)                                             \
    {                                                                                                                  \
        scratch = Texte;                                                                                               \
        return DocumentXml::AddElem(name, scratch);                                                                    \
    }                                                                                                                  \
    bool CMarkupArchive::AddChildElem##Suffixe(QString const &name, Type value)                                        \
    {                                                                                                                  \
        scratch = Texte;                                                                                               \
        return DocumentXml::AddChildElem(name, scratch);                                                               \
    }                                                                                                                  \
    bool CMarkupArchive::AddAttrib##Suffixe(QString const &name, Type value)                                           \
    {                                                                                                                  \
        scratch = Texte;                                                                                               \
        return AddAttrib(name, scratch);                                                                               \
    }                                                                                                                  \
    bool CMarkupArchive::AddChildAttrib##Suffixe(QString const &name, Type value)                                      \
    {                                                                                                                  \
        scratch = Texte;                                                                                               \
        return AddChildAttrib(name, scratch);                                                                          \
    }

// Each line defines four methods, for an element, a child element and an attribute of either. The
// value is first turned into text in scratch, which the next typed add overwrites. A float is
// widened to double, but six digits hide the difference: 0.1f is still written 0.1.
NBK_ADDERS(Bool, bool, value ? QStringLiteral("true") : QStringLiteral("false"))
NBK_ADDERS(UINT, unsigned int, QString::number(value))
NBK_ADDERS(Long, long, QString::number(value))
NBK_ADDERS(Double, double, FormatDouble(value))
NBK_ADDERS(Float, float, FormatDouble(static_cast<double>(value)))

#undef NBK_ADDERS

#define NBK_ADDERS_VECTOR(Forme, Appel)                                                                                \
    bool CMarkupArchive::Forme##VectorDouble(QString const &name, std::vector<double> const &values)                   \
    {                                                                                                                  \
        VectorToString(values, scratch);                                                                               \
        return Appel(name, scratch);                                                                                   \
    }

NBK_ADDERS_VECTOR(AddElem, DocumentXml::AddElem)
NBK_ADDERS_VECTOR(AddChildElem, DocumentXml::AddChildElem)
NBK_ADDERS_VECTOR(AddAttrib, AddAttrib)
NBK_ADDERS_VECTOR(AddChildAttrib, AddChildAttrib)

#undef NBK_ADDERS_VECTOR

bool CMarkupArchive::ToBool(QString const &text)
{
    // The comparison is exact and matches what the Bool adders write: "True", "1" and " true" all
    // give false.
    return text == QStringLiteral("true");
}

unsigned int CMarkupArchive::ToUINT(QString const &text)
{
    bool negatif = false;
    uint64_t v = 0;
    if (!LisEntier(SansBlancsDebut(text), negatif, v))
        return 0;
    // Tested before the sign is looked at, so that the cast to 32 bits below loses nothing.
    // "5000000000" and "-5000000000" both give 4294967295, and "-1" gives the same by the modulo.
    if (v > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<uint32_t>::max();
    // "%u" takes a negative number modulo 2^32.
    return negatif ? static_cast<unsigned int>(0u - static_cast<uint32_t>(v)) : static_cast<unsigned int>(v);
}

int CMarkupArchive::ToInt(QString const &text)
{
    bool negatif = false;
    uint64_t v = 0;
    if (!LisEntier(SansBlancsDebut(text), negatif, v))
        return 0;
    // Clamps at both ends: "3000000000" gives 2147483647. A magnitude of 2^31 is handled apart
    // because an int cannot hold it before the minus sign is applied.
    if (negatif)
        return v >= uint64_t(1) << 31 ? std::numeric_limits<int>::min() : -static_cast<int>(v);
    return v > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(v);
}

double CMarkupArchive::ToDouble(QString const &text)
{
    double v = 0;
    // Text that does not start with a number gives 0, just as a written zero does; "1.5mm" gives
    // 1.5.
    return LisReel(SansBlancsDebut(text), v) ? v : 0.0;
}

float CMarkupArchive::ToFloat(QString const &text)
{
    return static_cast<float>(ToDouble(text));
}

bool CMarkupArchive::FindGetData(QString const &name, int &value)
{
    // The child position is reset first in each of these overloads. The value is assigned only
    // once the element is found, so a caller can preset a default and ignore the result.
    ResetChildPos();
    if (!FindElem(name))
        return false;
    value = GetDataInt();
    return true;
}

bool CMarkupArchive::FindGetData(QString const &name, unsigned long &value)
{
    ResetChildPos();
    if (!FindElem(name))
        return false;
    value = GetDataUINT();
    return true;
}

bool CMarkupArchive::FindGetData(QString const &name, double &value)
{
    ResetChildPos();
    if (!FindElem(name))
        return false;
    value = GetDataDouble();
    return true;
}

bool CMarkupArchive::FindGetData(QString const &name, std::vector<double> &value)
{
    ResetChildPos();
    if (!FindElem(name))
        return false;
    GetDataVectorDouble(value);
    return true;
}

bool CMarkupArchive::FindGetData(QString const &name, bool &value)
{
    ResetChildPos();
    if (!FindElem(name))
        return false;
    value = GetDataBool();
    return true;
}

bool CMarkupArchive::FindGetChildData(QString const &name, int &value)
{
    // Reset so that a child position left by an earlier search does not decide where this one
    // starts. When no child is found, value keeps what it held.
    ResetChildPos();
    if (!FindChildElem(name))
        return false;
    value = GetChildDataInt();
    return true;
}

bool CMarkupArchive::FindGetChildData(QString const &name, unsigned long &value)
{
    ResetChildPos();
    if (!FindChildElem(name))
        return false;
    value = GetChildDataUINT();
    return true;
}

bool CMarkupArchive::FindGetChildData(QString const &name, double &value)
{
    ResetChildPos();
    if (!FindChildElem(name))
        return false;
    value = GetChildDataDouble();
    return true;
}

bool CMarkupArchive::FindGetChildData(QString const &name, std::vector<double> &value)
{
    ResetChildPos();
    if (!FindChildElem(name))
        return false;
    GetChildDataVectorDouble(value);
    return true;
}

bool CMarkupArchive::FindGetChildData(QString const &name, bool &value)
{
    ResetChildPos();
    if (!FindChildElem(name))
        return false;
    value = GetChildDataBool();
    return true;
}

bool CMarkupArchive::FindElemAttrib(QString const &name, QString const &attribName, QString const &attribValue)
{
    // Both names are required; an empty one does not stand for any name. The prefix goes on the
    // element name only, and the attribute name is compared as given.
    if (name.isEmpty() || attribName.isEmpty())
        return false;
    QString const tag = nameSpace + name;
    // From the element after the main position, or the first of the level.
    int e = DonnePos() != 0 ? Suivant(DonnePos()) : PremierEnfant(DonnePosParent());
    // Goes forward only. With siblings a whose id is 1, 2 and 1, looking for id 1 finds the first,
    // then the third, then returns false with the position still on the third.
    for (; e != 0; e = Suivant(e)) {
        // The presence test keeps a missing attribute apart from an empty one when the value
        // sought is empty.
        if (Nom(e) == tag && AAttribut(e, attribName) && Attribut(e, attribName) == attribValue) {
            // The child position goes back to 0, since it belonged to the element just left.
            MetsPositions(DonnePosParent(), e, 0);
            return true;
        }
    }
    return false;
}

bool CMarkupArchive::FindChildElemAttrib(QString const &name, QString const &attribName,
                                         QString const &attribValue)
{
    if (name.isEmpty() || attribName.isEmpty())
        return false;
    // Without a main position one is taken first, by the base method and without a name. That move
    // remains even if the child search then fails.
    if (DonnePos() == 0 && !DocumentXml::FindElem())
        return false;
    if (PremierEnfant(DonnePos()) == 0)
        return false;
    QString const tag = nameSpace + name;
    // Resumes after the current child, so repeated calls go through the matching children in
    // order. A match moves only the child position.
    int e = DonnePosEnfant() != 0 ? Suivant(DonnePosEnfant()) : PremierEnfant(DonnePos());
    for (; e != 0; e = Suivant(e)) {
        if (Nom(e) == tag && AAttribut(e, attribName) && Attribut(e, attribName) == attribValue) {
            MetsPositions(DonnePosParent(), DonnePos(), e);
            return true;
        }
    }
    return false;
}

void CMarkupArchive::VectorToString(std::vector<double> const &values, QString &text)
{
    text.clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += FormatDouble(values[i]);
        // A space follows every number, the last included, and a line break comes after each
        // hundredth: 250 values make two breaks. StringToVector skips both, and no values give an
        // empty text.
        text += u' ';
        if ((i + 1) % 100 == 0)
            text += u'\n';
    }
}

void CMarkupArchive::StringToVector(QString const &text, std::vector<double> &values)
{
    std::string const s = text.toStdString();
    std::vector<double> lus;
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\v' ||
                                s[i] == '\f'))
            ++i;
        if (i >= s.size())
            break;
        char const *debut = s.data() + i;
        char const *fin = s.data() + s.size();
        bool negatif = false;
        // As in LisReel, the sign is read by hand because std::from_chars refuses a "+".
        if (*debut == '+' || *debut == '-') {
            negatif = *debut == '-';
            ++debut;
        }
        double v = 0;
        auto const r = std::from_chars(debut, fin, v, std::chars_format::general);
        // Text that is not a number ends the reading but keeps what came before: "1 2 x 3" gives 1
        // and 2. A number is stored before the check on what follows it, so "1 2mm 3" gives the
        // same.
        if (r.ec == std::errc::invalid_argument)
            break;
        lus.push_back(negatif ? -v : v);
        i = static_cast<std::size_t>(r.ptr - s.data());
        // A number glued to other text ends the reading, as a stream does.
        if (i < s.size() && !(s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\v' ||
                              s[i] == '\f'))
            break;
    }
    // The caller's vector is changed only now, and its old content is wholly replaced: a text
    // without numbers leaves it empty.
    values.resize(lus.size());
    for (std::size_t k = 0; k < lus.size(); ++k)
        values[k] = lus[k];
}
