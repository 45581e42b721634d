// The correction zone's find and replace rules and its list copies, over any
// text, pattern, replacement and selection. The input holds, cut at 0x01
// bytes: a header (matching options, cursor, selection), the pattern, the
// replacement and the text, each read as UTF-16 (see TexteFuzz.h). The
// matches are found with the zone's own expression for the find bar's
// matching modes, then:
// - the current match chosen from every starting point and direction lies in
//   the list and follows the documented rule;
// - a replace-all run, step by step as the zone does it, always ends, and the
//   saved selection, moved at each step, stays inside the text and keeps its
//   text when no replacement touched it;
// - a row of cells cut from the text, formatted for the clipboard, keeps its
//   cells in both forms: no markup of its own in the HTML, one tab between
//   cells and one line end in the plain twin.

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <QRegularExpression>
#include <QString>

#include "Quorvel/correction-zone/RechercheZone.h"
#include "fuzz/GraineFuzz.h"
#include "fuzz/TexteFuzz.h"
#include "libguikit/composites/WidgetRechercheAbstrait.h"

namespace {

namespace rz = recherche_zone;

void Verifie(bool condition)
{
    if (!condition)
        std::abort();
}

QString Texte(std::string_view octets)
{
    std::u16string const u = fuzz::Utf16(octets);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

std::vector<rz::Occurrence> Cherche(QRegularExpression const &expression, QString const &texte)
{
    std::vector<rz::Occurrence> trouvees;
    if (!expression.isValid())
        return trouvees;
    QRegularExpressionMatchIterator it = expression.globalMatch(texte);
    while (it.hasNext()) {
        QRegularExpressionMatch const m = it.next();
        if (m.capturedLength() == 0)
            continue;
        int const debut = static_cast<int>(m.capturedStart());
        trouvees.push_back({debut, debut + static_cast<int>(m.capturedLength())});
    }
    return trouvees;
}

void VerifieChoix(std::vector<rz::Occurrence> const &occurrences, int courante, int depart, short options)
{
    rz::Choix const choix = rz::ChoisisOccurrence(occurrences, courante, depart, options);
    int const nombre = static_cast<int>(occurrences.size());
    if (nombre == 0) {
        Verifie(choix.indice == -1);
        return;
    }
    Verifie(choix.indice >= 0 && choix.indice < nombre);
    bool const aucune = courante < 0 || courante >= nombre;
    if (aucune && !choix.boucle) {
        // The first match ending at or after the cursor.
        Verifie(occurrences[static_cast<size_t>(choix.indice)].fin >= depart);
        Verifie(choix.indice == 0 || occurrences[static_cast<size_t>(choix.indice) - 1].fin < depart);
    } else if (!aucune && (options & CstRecherche::eFrappe) == 0) {
        if ((options & CstRecherche::eVersLeBas) != 0)
            Verifie(choix.boucle ? choix.indice == 0 && courante == nombre - 1 : choix.indice == courante + 1);
        else if ((options & CstRecherche::eVersLeHaut) != 0)
            Verifie(choix.boucle ? choix.indice == nombre - 1 && courante == 0 : choix.indice == courante - 1);
    }
}

// A replace-all run as the zone steps through it: search again after each
// replacement, go on after the inserted text.
void VerifieRemplacerTout(QRegularExpression const &expression, QString texte, QString const &remplacement,
                          int selDebut, int selFin)
{
    int const longueurInitiale = static_cast<int>(texte.size());
    selDebut = std::clamp(selDebut, 0, longueurInitiale);
    selFin = std::clamp(selFin, selDebut, longueurInitiale);
    // What the selection holds, and whether a replacement touched it.
    QString const selectionne = texte.mid(selDebut, selFin - selDebut);
    bool touchee = false;
    int const longueurRemplacement = static_cast<int>(remplacement.size());
    int depart = 0;
    int pas = 0;
    for (;;) {
        std::vector<rz::Occurrence> const occurrences = Cherche(expression, texte);
        int const indice = rz::ProchaineOccurrenceARemplacer(occurrences, depart);
        if (indice < 0)
            break;
        rz::Occurrence const o = occurrences[static_cast<size_t>(indice)];
        Verifie(o.debut >= depart && o.fin > o.debut && o.fin <= texte.size());
        // Each step leaves less text after the point where the run goes on,
        // so a run over a text of n units has at most n steps.
        Verifie(++pas <= longueurInitiale);
        if (o.fin > selDebut && o.debut < selFin)
            touchee = true;
        if (o.debut < selDebut && o.fin > selDebut)
            touchee = true;
        rz::DecaleSelection(selDebut, selFin, o, longueurRemplacement);
        texte.replace(o.debut, o.fin - o.debut, remplacement);
        depart = o.debut + longueurRemplacement;
        Verifie(0 <= selDebut && selDebut <= selFin && selFin <= texte.size());
    }
    if (!touchee)
        Verifie(texte.mid(selDebut, selFin - selDebut) == selectionne);
}

void VerifieLigne(QString const &texte)
{
    QStringList const cellules = rz::DecoupeEnCellules(texte);
    Verifie(!cellules.isEmpty());
    rz::LigneCopiee const ligne = rz::FormateLigne(cellules);
    Verifie(ligne.html.startsWith(QStringLiteral("<tr>")) && ligne.html.endsWith(QStringLiteral("</tr>")));
    // The only markup left once the row's own tags are taken out is the line
    // breaks: no cell can open a tag of its own.
    QString reste = ligne.html;
    for (QString const &balise : {QStringLiteral("<tr>"), QStringLiteral("</tr>"), QStringLiteral("<td>"),
                                 QStringLiteral("</td>"), QStringLiteral("<br>")})
        reste.remove(balise);
    Verifie(!reste.contains(QChar(u'<')) && !reste.contains(QChar(u'>')));
    Verifie(ligne.html.count(QStringLiteral("<td>")) == cellules.size());
    Verifie(ligne.texte.endsWith(QChar(u'\n')));
    Verifie(ligne.texte.count(QChar(u'\n')) == 1 && !ligne.texte.contains(QChar(u'\r')));
    Verifie(ligne.texte.count(QChar(u'\t')) == cellules.size() - 1);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    auto graine = [](std::string_view entete, std::u16string_view motif, std::u16string_view remplacement,
                     std::u16string_view texte) {
        std::string g(entete);
        g += '\x01';
        g += OctetsUtf16(motif);
        g += '\x01';
        g += OctetsUtf16(remplacement);
        g += '\x01';
        g += OctetsUtf16(texte);
        return g;
    };
    return {
        graine(std::string_view("\x00\x00\x05\x02\x09", 5), u"en effet", u"en effet vraiment",
               u"En effet, il vient. Il part, en effet, demain ; en effet !"),
        graine(std::string_view("\x03\x02\x00\x00\x04", 5), u"a", u"ba", u"a aa aaa, bab"),
        graine(std::string_view("\x41\x00\x10\x01\x03", 5), u"mot", u"", u"Un mot, démotivé, motif, MOT."),
        graine(std::string_view("\x22\x02\x00\x03\x30", 5), u"(.*)+[", u"<b>&", u"x(.*)+[y\t, z\n(.*)+[, \"<a>\""),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    auto const [enteteLu, reste1] = fuzz::Coupe(octets);
    auto const [motifOctets, reste2] = fuzz::Coupe(reste1);
    auto const [remplacementOctets, texteOctets] = fuzz::Coupe(reste2);
    std::string_view const entete = enteteLu;
    auto octet = [entete](std::size_t i) { return i < entete.size() ? static_cast<uint8_t>(entete[i]) : 0; };
    // Only the matching-mode bits of the first byte.
    short const mode = static_cast<short>(octet(0) & (CstRecherche::eMotEntier | CstRecherche::eRespecterCasse |
                                                      CstRecherche::eCommencePar));
    QString const motif = Texte(motifOctets.substr(0, 256));
    QString const remplacement = Texte(remplacementOctets.substr(0, 256));
    QString const texte = Texte(texteOctets.substr(0, 8192));
    int const longueur = static_cast<int>(texte.size());
    int const curseur = longueur == 0 ? 0 : octet(1) * 257 % (longueur + 1);
    int const selDebut = static_cast<int>(octet(2)) * 31 - 8;
    int const selFin = selDebut + static_cast<int>(octet(3)) - 16;

    QRegularExpression const expression = rz::Expression(motif, mode);
    std::vector<rz::Occurrence> const occurrences = Cherche(expression, texte);
    int const nombre = static_cast<int>(occurrences.size());
    for (short direction : {short(0), short(CstRecherche::eVersLeBas), short(CstRecherche::eVersLeHaut),
                            short(CstRecherche::eFrappe)}) {
        short const options = static_cast<short>(mode | direction);
        for (int courante : {-1, 0, nombre - 1, nombre, static_cast<int>(octet(4)) % (nombre + 1)})
            VerifieChoix(occurrences, courante, curseur, options);
    }
    VerifieRemplacerTout(expression, texte, remplacement, selDebut, selFin);
    VerifieLigne(texte);
    return 0;
}
