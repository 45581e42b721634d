// The XML of the rephrasing bubble and the proposals of one alternative: pure
// work on texts, apart from the controller (the fuzz harness compiles it on
// its own).

#include "Quorvel/rephrasing/ReformulationsInfobulle.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "libcorekit/lexicon/MapPos.h"

// Strings are made from views throughout: the std::u16string constructor of
// UniChaine ends at a NUL, which the service's texts may hold.

namespace {

constexpr std::u16string_view kFormat = u"%s";
constexpr char16_t kRemplacement = u'\uFFFD';

bool EstHaut(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool EstBas(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether the unit at i can stand in XML 1.0 text: tab, line feed, carriage
// return, U+0020 and up but U+FFFE and U+FFFF, and surrogates in pairs.
bool EstCarXML(std::u16string_view s, std::size_t i)
{
    char16_t const c = s[i];
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (EstHaut(c))
        return i + 1 < s.size() && EstBas(s[i + 1]);
    if (EstBas(c))
        return i > 0 && EstHaut(s[i - 1]);
    return c != 0xFFFE && c != 0xFFFF;
}

// The entity of one of the six escaped characters; empty for the others.
std::u16string_view Entite(char16_t c)
{
    switch (c) {
    case u'"':
        return u"&quot;";
    case u'&':
        return u"&amp;";
    case u'\'':
        return u"&apos;";
    case u'/':
        return u"&#47;";
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    default:
        return {};
    }
}

// A unit that stays as it is whatever its neighbours: the common case,
// copied by runs.
bool EstSimple(char16_t c)
{
    // Must agree with Entite and EstCarXML: a unit called simple here is copied without asking
    // either of them. Tab, line feed and carriage return are not simple although XML allows them;
    // they take the slower path through AjouteEchappe and come out unchanged.
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE)
        return false;
    switch (c) {
    case u'"':
    case u'&':
    case u'\'':
    case u'/':
    case u'<':
    case u'>':
        return false;
    default:
        return true;
    }
}

// Takes the whole text and an index rather than one character, because EstCarXML has to look at
// the neighbours of a surrogate. A high surrogate followed by a low one is kept over two calls,
// one per unit; alone it becomes U+FFFD.
void AjouteEchappe(std::u16string_view s, std::size_t i, std::u16string &sortie)
{
    std::u16string_view const entite = Entite(s[i]);
    if (!entite.empty())
        sortie.append(entite);
    else
        sortie.push_back(EstCarXML(s, i) ? s[i] : kRemplacement);
}

UniChaine Entre(UniChaine const &a, UniChaine const &b)
{
    UniChaine r(a);
    r += b;
    return r;
}

} // namespace

// The range is the caller's to check: a negative start turns into a huge unsigned value, on which
// substr throws. CreeGroupeDeDifferences validates its differences before the first call.
UniChaine ExtraitReformulation(UniChaine const &texte, int32_t debut, int32_t longueur)
{
    // Not SousChaine, which ends at a NUL.
    return UniChaine(std::u16string_view(texte.Texte()).substr(static_cast<std::size_t>(debut),
                                                               static_cast<std::size_t>(longueur)));
}

// ---- The bubble's XML vocabulary ----

UniChaine FormateModele(UniChaine const &modele, UniChaine const &contenu)
{
    std::u16string const &m = modele.Texte();
    std::size_t const p = m.find(kFormat);
    // A format without %s comes back unchanged and the content is dropped.
    if (p == std::u16string::npos)
        return modele;
    std::u16string r;
    r.reserve(m.size() + static_cast<std::size_t>(contenu.Longueur()));
    // The content is put between the two halves of the format and never searched, so a "%s" in the
    // user's text stays literal: "<a>%s</a>" with "5%s" gives "<a>5%s</a>".
    r.append(m, 0, p).append(contenu.Texte()).append(m, p + kFormat.size());
    return UniChaine(std::u16string_view(r));
}

UniChaine ComposeInfobulleReformulation(UniChaine tete)
{
    // The platform has to be filled in before the line element is added. FormateModele replaces
    // the first %s it finds, so the one left in the result is that of <ligne>, ready for the
    // content of the bubble.
    UniChaine modele = FormateModele(tete, UniChaine(u"windows"));
    modele += UniChaine(u"<ligne>%s</ligne>");
    modele += UniChaine(u"</infobulle>");
    return modele;
}

UniChaine DonneModeleInfobulleDetection() { return ComposeInfobulleReformulation(UniChaine(kTeteInfobulleDetection)); }

UniChaine DonneModeleAjout() { return UniChaine(u"<texte_reformulation ajout=\"vrai\">%s</texte_reformulation>"); }

UniChaine DonneModeleSuppression()
{
    return UniChaine(u"<texte_reformulation suppression=\"vrai\">%s</texte_reformulation>");
}

UniChaine DonneModeleGrisay() { return UniChaine(u"<texte_reformulation grisay=\"vrai\">%s</texte_reformulation>"); }

UniChaine DonneModeleStatistique()
{
    return UniChaine(u"<texte_reformulation statistique=\"vrai\">%s</texte_reformulation>");
}

// ---- Escaping ----

void EchappeXML(UniChaine &texte, std::vector<PlageExclue> const &plagesExclues)
{
    std::u16string_view const s = texte.Texte();
    std::size_t const n = s.size();
    std::u16string sortie;
    sortie.reserve(n + n / 8 + 16);
    std::size_t k = 0;
    std::size_t i = 0;
    while (i < n) {
        // A range that starts before the walk (inside one already kept, or
        // unsorted) keeps nothing: its text is escaped like the rest.
        while (k < plagesExclues.size() && plagesExclues[k].first < static_cast<int>(i))
            ++k;
        if (k < plagesExclues.size() && plagesExclues[k].first == static_cast<int>(i)) {
            // A reversed range counts as empty and an end past the text is cut to n. An empty
            // range still moves k forward, which keeps the loop from meeting it again at the same
            // i.
            std::size_t const fin = std::clamp<std::size_t>(
                static_cast<std::size_t>(std::max(plagesExclues[k].second, plagesExclues[k].first)), i, n);
            for (; i < fin; ++i)
                sortie.push_back(EstCarXML(s, i) ? s[i] : kRemplacement);
            ++k;
            continue;
        }
        // The range at k, if there is one, starts after i at this point, so the stretch up to
        // prochain is never empty and the outer loop advances.
        std::size_t const prochain =
            k < plagesExclues.size() ? std::min(static_cast<std::size_t>(plagesExclues[k].first), n) : n;
        while (i < prochain) {
            std::size_t j = i;
            while (j < prochain && EstSimple(s[j]))
                ++j;
            sortie.append(s.substr(i, j - i));
            // Either the run reached the end of the stretch, or j stands on a unit that needs a
            // decision; j++ steps over it so that the next run starts behind it.
            if (j < prochain)
                AjouteEchappe(s, j++, sortie);
            i = j;
        }
    }
    // The view s looks into texte, so texte is assigned only once the walk is over.
    texte = UniChaine(std::u16string_view(sortie));
}

void EchappeXMLChaineMappee(nbk::ChaineMappee<UniChaine> &texte, UniChaine const &source,
                            std::vector<PlageExclue> const &plagesExclues)
{
    std::u16string_view const s = source.Texte();
    std::size_t k = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Ranges are dropped by their end here, not by their start, because i moves one unit at a
        // time and may be in the middle of the current range.
        while (k < plagesExclues.size() && plagesExclues[k].second <= static_cast<int>(i))
            ++k;
        if (k < plagesExclues.size() && plagesExclues[k].first <= static_cast<int>(i))
            continue;
        std::u16string_view const entite = Entite(s[i]);
        if (!entite.empty())
            texte.RemplaceSelonPosOrig(static_cast<int32_t>(i), 1, UniChaine(entite));
        else if (!EstCarXML(s, i))
            texte.RemplaceSelonPosOrig(static_cast<int32_t>(i), 1, UniChaine(std::u16string_view(&kRemplacement, 1)));
    }
}

void RemplaceRetoursParBr(UniChaine &texte)
{
    std::u16string_view const s = texte.Texte();
    if (std::none_of(s.begin(), s.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }))
        return;
    std::u16string sortie;
    sortie.reserve(s.size() + 16);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            // A "\r\n" pair counts as one break, so "a\r\n\r\nb" gives two <br/>, whereas "\n\r"
            // also gives two, one for each unit.
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            sortie.append(u"<br/>");
        } else {
            sortie.push_back(s[i]);
        }
    }
    texte = UniChaine(std::u16string_view(sortie));
}

// ---- The proposals of one alternative ----

std::shared_ptr<GroupeDeDifferences> CreeGroupeDeDifferences(UniChaine const &original,
                                                             DiffReformulation::ReformulationEtDiff const &alternative,
                                                             int32_t debutBloc, bool avecStatistique,
                                                             TexteDocumentPlage const &texteDocument)
{
    if (alternative.differences.empty())
        return nullptr;
    UniChaine const reformule(alternative.reformulation.Prete());
    int32_t const lo = original.Longueur();
    int32_t const lr = reformule.Longueur();
    // Differences out of their texts, reversed or out of order come from a
    // damaged answer: the alternative is not shown rather than shown wrong.
    int32_t finO = 0;
    int32_t finR = 0;
    for (auto const &d : alternative.differences) {
        // Starting both ends at 0 also rules out negative positions. Ranges that touch are
        // accepted: [2, 5) may be followed by [5, 7), but not by [4, 7). Empty ranges pass too;
        // they stand for a pure insertion or a pure removal.
        if (d.orig.debut < finO || d.orig.fin < d.orig.debut || d.orig.fin > lo || d.reformulation.debut < finR ||
            d.reformulation.fin < d.reformulation.debut || d.reformulation.fin > lr)
            return nullptr;
        finO = d.orig.fin;
        finR = d.reformulation.fin;
    }

    auto groupe = std::make_shared<GroupeDeDifferences>();
    // The first of each pair keeps the plain text; the second is a placeholder until the finished
    // XML replaces it at the end.
    groupe->vues[0] = groupe->vues[2] = {original, original};
    groupe->vues[1] = groupe->vues[3] = {reformule, reformule};
    // Views 0 and 2 over the original text, 1 and 3 over the alternative.
    std::array<UniChaine, 4> vues{original, reformule, original, reformule};
    // Each view needs its own map, since one difference lengthens the four texts by different
    // amounts.
    std::array<nbk::ChaineMappee<UniChaine>, 4> mappees{nbk::ChaineMappee<UniChaine>(vues[0]),
                                                        nbk::ChaineMappee<UniChaine>(vues[1]),
                                                        nbk::ChaineMappee<UniChaine>(vues[2]),
                                                        nbk::ChaineMappee<UniChaine>(vues[3])};
    std::array<std::vector<PlageExclue>, 4> inserees;
    // The markup goes in at original positions; its range in the view is
    // kept so that the final escaping leaves it as markup.
    auto const insere = [&](std::size_t v, int32_t debut, int32_t fin, UniChaine const &balisage) {
        // Nothing to show and nothing to replace: view 0 for a pure insertion, view 1 for a pure
        // removal.
        if (balisage.EstVide() && debut == fin)
            return;
        bool inexact = false;
        // Read before the replacement: markup already inserted has shifted the text, so the
        // original position is translated to where it stands now. As the differences come in text
        // order, the recorded ranges come out sorted, as EchappeXML needs.
        nbk::MapPos::Intervalle const ici =
            mappees[v].DonneMapPos().IntervalleExterneAInterne({debut, fin}, nbk::MapPos::InsertionParDefaut, &inexact);
        // Without an exact position the markup is left out of this view, and the text there is
        // later escaped as ordinary text.
        if (inexact)
            return;
        mappees[v].RemplaceSelonPosOrig(debut, fin - debut, balisage);
        if (!balisage.EstVide())
            inserees[v].emplace_back(ici.debut, ici.debut + balisage.Longueur());
    };

    UniChaine const modeleAjout = DonneModeleAjout();
    UniChaine const modeleSuppression = DonneModeleSuppression();
    groupe->differences.reserve(alternative.differences.size());
    for (auto const &d : alternative.differences) {
        UniChaine c = ExtraitReformulation(original, d.orig.debut, d.orig.Longueur());
        UniChaine b = ExtraitReformulation(reformule, d.reformulation.debut, d.reformulation.Longueur());
        DifferenceReformulation difference;
        difference.texteCourant = c;
        difference.texteAlternatif = b;
        if (texteDocument)
            difference.texteOriginalAttribue = texteDocument(d.orig.debut, d.orig.fin);
        difference.index = groupe->differences.size();
        // Two frames of reference: with debutBloc 100 and a difference at 7 in the block, position
        // is 107 and positionOriginale 7.
        difference.position = debutBloc + d.orig.debut;
        difference.positionOriginale = d.orig.debut;
        difference.positionProposee = d.reformulation.debut;
        groupe->differences.push_back(std::move(difference));

        // Escaped only after the plain copies went into the difference. It has to be done here,
        // because the final pass leaves the inserted ranges alone except for characters XML cannot
        // carry.
        EchappeXML(c, {});
        EchappeXML(b, {});
        UniChaine const suppression = c.EstVide() ? UniChaine() : FormateModele(modeleSuppression, c);
        UniChaine const ajoutAncien = c.EstVide() ? UniChaine() : FormateModele(modeleAjout, c);
        UniChaine const ajoutNouveau = b.EstVide() ? UniChaine() : FormateModele(modeleAjout, b);
        // For "un chat noir" against "un chien noir", with the difference on the noun, views 0 and
        // 1 mark "chat" and "chien" as ajout in their own text. Views 2 and 3 both show "chat" as
        // suppression followed by "chien" as ajout, replacing the noun in either text.
        UniChaine const changement = c.EstVide() ? ajoutNouveau : Entre(suppression, ajoutNouveau);
        insere(0, d.orig.debut, d.orig.fin, ajoutAncien);
        insere(1, d.reformulation.debut, d.reformulation.fin, ajoutNouveau);
        insere(2, d.orig.debut, d.orig.fin, changement);
        insere(3, d.reformulation.debut, d.reformulation.fin, changement);
    }
    // Comes after all insertions, since the ranges are positions in the text with its markup and
    // the text between them is still raw.
    for (std::size_t v = 0; v < vues.size(); ++v)
        EchappeXML(vues[v], inserees[v]);

    if (avecStatistique) {
        UniChaine statistique(alternative.statistiques.Prete());
        EchappeXML(statistique, {});
        groupe->texteStatistique = FormateModele(DonneModeleStatistique(), statistique);
        // Added after the escaping, which would otherwise turn the tags of this element into
        // entities, and before the line breaks are replaced, so that those of the statistics are
        // converted too.
        for (UniChaine &vue : vues)
            vue += groupe->texteStatistique;
    }

    UniChaine const modele = ComposeInfobulleReformulation(UniChaine(kTeteInfobulleBloc));
    for (std::size_t v = 0; v < vues.size(); ++v) {
        // Has to follow the escaping as well, or the <br/> it writes would be shown as text.
        RemplaceRetoursParBr(vues[v]);
        groupe->vues[v].second = FormateModele(modele, vues[v]);
    }
    return groupe;
}
