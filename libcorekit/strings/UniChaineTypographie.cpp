#include "libcorekit/strings/UniChaineTypographie.h"

#include <memory>

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"

// The canonical character of each row of the typographic table, in row order:
// line feed, space, no-break space, hyphen-minus, em dash, en dash.
char16_t const UniChaine::sCarsCanoniques[6] = {0x000A, 0x0020, 0x00A0, 0x002D, 0x2014, 0x2013};
// Paired with the Latin-1 symbols that Mac Roman lacks; nothing reduces them yet.
char16_t const UniChaine::sCarCanoniqueLatin1NonMac = 0x25CA;

namespace {

constexpr char16_t kEspaceFineInsecable = 0x202F;
constexpr char16_t kEspaceFine = 0x2009;
constexpr char16_t kGuillemetOuvrant = 0x00AB;
constexpr char16_t kGuillemetFermant = 0x00BB;

// Built on first use, kept until the library unloads.
nbk::OperationUnique gGardeTable;
std::unique_ptr<UniChaine::TableCarTypographiques> gTable;

bool EstDansUneLigne(char16_t u)
{
    if (u < 0x0085)
        return false;
    for (int ligne = 0; ligne < UniCaractere::kNbGroupesARemplacer; ++ligne) {
        char16_t const *cars = UniCaractere::sCarsARemplacer[ligne];
        for (int i = 0; i < UniCaractere::sNbCarsARemplacer[ligne]; ++i)
            if (cars[i] == u)
                return true;
    }
    return false;
}

} // namespace

UniChaine &UniChaine::AjusteTypographieSansEspaceFine()
{
    // A thin or narrow no-break space before ! ? ; or inside guillemets is
    // dropped or widened to an ordinary space; other spaces, and those before a
    // colon, stay.
    struct Regle {
        char16_t cherchee[2];
        std::u16string_view remplacement;
    };
    static constexpr char16_t kFermant[] = {0x0020, kGuillemetFermant};
    static constexpr char16_t kOuvrant[] = {kGuillemetOuvrant, 0x0020};
    static constexpr Regle kRegles[] = {
        {{kEspaceFineInsecable, kGuillemetFermant}, {kFermant, 2}},
        {{kGuillemetOuvrant, kEspaceFineInsecable}, {kOuvrant, 2}},
        {{kEspaceFineInsecable, u'!'}, u"!"},
        {{kEspaceFineInsecable, u'?'}, u"?"},
        {{kEspaceFineInsecable, u';'}, u";"},
        {{kEspaceFine, kGuillemetFermant}, {kFermant, 2}},
        {{kGuillemetOuvrant, kEspaceFine}, {kOuvrant, 2}},
        {{kEspaceFine, u'!'}, u"!"},
        {{kEspaceFine, u'?'}, u"?"},
        {{kEspaceFine, u';'}, u";"},
    };
    // Every rule holds one of the two thin spaces: a text without any (most of
    // them) is left as it is, without a pass per rule.
    static constexpr char16_t kFines[] = {kEspaceFineInsecable, kEspaceFine};
    if (texte.find_first_of(std::u16string_view(kFines, 2)) == std::u16string::npos)
        return *this;
    for (Regle const &r : kRegles)
        Remplace(UniChaine(std::u16string_view(r.cherchee, 2)), UniChaine(r.remplacement));
    return *this;
}

UniChaine UniChaine::AjusteTypographieSansEspaceFine() const
{
    UniChaine copie(*this);
    copie.AjusteTypographieSansEspaceFine();
    return copie;
}

UniChaine::TableCarTypographiques UniChaine::DonneTableCarTypographiques() const
{
    gGardeTable([] {
        auto table = std::make_unique<TableCarTypographiques>();
        ConvertisseurUTF8 const &utf8 = ConvertisseurUTF8DuFil();
        for (int ligne = 0; ligne < UniCaractere::kNbGroupesARemplacer; ++ligne) {
            std::string expression = "(";
            for (int i = 0; i < UniCaractere::sNbCarsARemplacer[ligne]; ++i) {
                if (i > 0)
                    expression += '|';
                expression += utf8.to_bytes(std::u16string_view(&UniCaractere::sCarsARemplacer[ligne][i], 1));
            }
            expression += ')';
            table->emplace_back(boost::regex(expression),
                                utf8.to_bytes(std::u16string_view(&sCarsCanoniques[ligne], 1)));
        }
        gTable = std::move(table);
    });
    return *gTable;
}

void UniChaine::ConvertisCarsTypographiques(Codage codage)
{
    if (codage == kCodageUTF8)
        return;
    // Most texts hold none of these characters: they are left as they are,
    // without a trip through UTF-8.
    bool aConvertir = false;
    for (char16_t u : texte)
        if (EstDansUneLigne(u)) {
            aConvertir = true;
            break;
        }
    if (!aConvertir)
        return;

    TableCarTypographiques const table = DonneTableCarTypographiques();
    ConvertisseurUTF8 const &utf8 = ConvertisseurUTF8DuFil();
    std::string octets = utf8.to_bytes(texte);
    for (auto const &[expression, remplacement] : table)
        octets = boost::regex_replace(octets, expression, remplacement);
    // The mapped characters and their replacements are neither letters nor
    // accents: the accent cache stays valid.
    std::u16string resultat;
    utf8.AjouteUnites(octets, resultat);
    texte = std::move(resultat);
}

void UniChaine::ConvertisRetoursDeCharriot(Codage codage)
{
    // Only the three codes whose files have a line-break convention of their own
    // are converted: Mac Roman uses CR, ISO 8859-15 LF, Windows-1252 CR LF.
    std::u16string_view voulu;
    switch (codage) {
    case kCodageMacRoman:
        voulu = u"\r";
        break;
    case kCodageLatin9:
        voulu = u"\n";
        break;
    case kCodageWinLatin1:
        voulu = u"\r\n";
        break;
    default:
        return;
    }
    // One pass: every CR LF, lone CR and lone LF becomes the wanted break, so a
    // CR LF is never split into two breaks.
    std::u16string resultat;
    resultat.reserve(texte.size());
    bool change = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char16_t const u = texte[i];
        if (u != u'\r' && u != u'\n') {
            resultat += u;
            continue;
        }
        std::size_t const longueurFin = (u == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') ? 2 : 1;
        if (std::u16string_view(texte).substr(i, longueurFin) != voulu)
            change = true;
        resultat += voulu;
        i += longueurFin - 1;
    }
    if (change)
        texte = std::move(resultat);
}

namespace nbk {

// The engine's text never goes to an 8-bit code through these: both keep it as it is.
void ChaineN::ConvertisCarsTypographiques(Codage)
{
}

void ChaineN::ConvertisRetoursDeCharriot(Codage)
{
}

} // namespace nbk
