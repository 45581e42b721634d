// The lexical-field and conjugation pages' links read as their windows read
// them: any bytes as a link's query. The conjugation's expanders state
// ("parametresPresentation", percent-decoded, the text after the last "=") and
// a synonym id become page-script calls whose argument must be one
// well-formed single-quoted literal that gives the value back; the sense and
// group numbers stay inside their lists; the "+" button's place is whole and
// within the bound, so the menu placed from it stays computable.

#include <array>
#include <climits>
#include <optional>
#include <string>

#include <QString>

#include "Quorvel/works/ScriptsOuvrage.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// The value of the single-quoted literal a call "<nom>('...')" holds, or none
// when the text is anything else: a quote or a line break left unescaped, an
// escape cut short, something after the closing quote.
std::optional<QString> ArgumentLitteral(QString const &script, QString const &nom)
{
    QString const debut = nom + QStringLiteral("('");
    if (!script.startsWith(debut) || !script.endsWith(QStringLiteral("')")))
        return std::nullopt;
    QString const corps = script.mid(debut.size(), script.size() - debut.size() - 2);
    QString valeur;
    for (qsizetype i = 0; i < corps.size(); ++i) {
        char16_t const c = corps[i].unicode();
        if (c == u'\'' || c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029)
            return std::nullopt;
        if (c != u'\\') {
            valeur += corps[i];
            continue;
        }
        if (++i >= corps.size())
            return std::nullopt;
        char16_t const e = corps[i].unicode();
        if (e == u'\\' || e == u'\'') {
            valeur += QChar(e);
        } else if (e == u'u' && i + 4 < corps.size()) {
            bool ok = false;
            unsigned const code = corps.mid(i + 1, 4).toUInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            valeur += QChar(static_cast<char16_t>(code));
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return valeur;
}

void VerifieAppel(QString const &script, QString const &nom, QString const &attendu)
{
    std::optional<QString> const lu = ArgumentLitteral(script, nom);
    if (!lu || *lu != attendu)
        __builtin_trap();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {"action=changementEtatAfficheur&parametresPresentation=fleches%3Doffo",
            "action=changementEtatAfficheur&parametresPresentation=a%3Db%3Do'f%5C%0A",
            "action=changementEtatAfficheur&parametresPresentation=%E2%80%A8%27%29%3Balert(1)%3B(%27",
            "action=changementsens&sens=1",
            "action=changementgroupe&sens=0&groupe=99999999999999999999",
            "action=BoutonPlus&coordonnayX=10&coordonnayY=20&largeur=30&hauteur=40",
            "action=BoutonPlus&coordonnayX=-1&coordonnayY=x&largeur=1e9&hauteur="};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const requete(reinterpret_cast<char const *>(donnees), taille);
    ParametresLien const parametres = InterpreterQueryString(requete, true);

    // The conjugation's expanders, as the work view keeps and gives them back.
    if (std::optional<UniChaine> const valeur =
            TrouveValeurParametreDeLien(parametres, std::string("parametresPresentation"))) {
        QString const positions = QString(valeur->DonneChaineDesechappeePourcent()).section(QLatin1Char('='), -1);
        VerifieAppel(ScriptsOuvrage::MetsPositionsFleches(positions), QStringLiteral("mets_positions_fleches"),
                     positions);
    }
    if (std::optional<UniChaine> const id = TrouveValeurParametreDeLien(parametres, std::string("id")))
        VerifieAppel(ScriptsOuvrage::SelectionneId(QString(*id)), QStringLiteral("selectionne_id"), QString(*id));

    // The lexical field's sense and group numbers, against lists of any length.
    for (char const *nom : {"sens", "groupe"})
        for (int nombre : {0, 1, 7, INT_MAX}) {
            int const index = ScriptsOuvrage::LisIndexLien(parametres, nom, nombre);
            if (index < -1 || index >= nombre || (nombre == 0 && index != -1))
                __builtin_trap();
        }

    // The "+" button's place: whole numbers within the bound, or nothing.
    constexpr int kLimite = 1 << 16;
    if (std::optional<std::array<int, 4>> const place = ScriptsOuvrage::LisPlaceBoutonPlus(parametres, kLimite)) {
        for (int const v : *place)
            if (v < 0 || v > kLimite)
                __builtin_trap();
        // The menu's anchor, computed as the window does, never overflows.
        long long const x = (*place)[0] + (*place)[2] / 2;
        long long const y = (*place)[1] + (*place)[3];
        if (x > INT_MAX / 2 || y > INT_MAX / 2)
            __builtin_trap();
    }
    return 0;
}
