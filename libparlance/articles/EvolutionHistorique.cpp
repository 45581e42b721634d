// The evolution of the headword's written forms in the history article: the
// attested forms grouped into periods of centuries, then the dated citations of
// each period with the occurrences of the forms marked.

#include <algorithm>
#include <cctype>
#include <string>

#include "libcorekit/foundation/RoutinesChaines.h"
#include "libcorekit/markup/TexteXMLValide.h"
#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"

namespace {

using H = XMLGenerateurHistoriqueImpl;

UniChaine N(int64_t n)
{
    return UniChaine(std::to_string(n).c_str(), UniChaine::kCodageUTF8, -1);
}

// A text from the historical data made safe for XML 1.0: control characters
// other than tab and line breaks are removed and an unpaired surrogate becomes
// U+FFFD, so that no citation can make the document unreadable.
UniChaine TexteSur(UniChaine const &texte)
{
    return UniChaine(TexteXMLValide(texte.Texte()));
}

// Citation texts are shown as text: every character that could start markup or
// an entity is escaped.
UniChaine EchappeTexte(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(TexteSur(texte));
}

UniChaine Romain(int siecle)
{
    // Zero or a negative century gives an empty text, which leaves the attribute it fills empty.
    if (siecle <= 0)
        return UniChaine();
    UniChaine r = nbk::ChaineChiffreRomain(siecle);
    r.Minusculise();
    return r;
}

UniChaine Sous(UniChaine const &texte, int64_t debut, int64_t longueur)
{
    int64_t const n = texte.Longueur();
    // A start outside the text, or a length of zero or less, gives an empty text, which
    // DonnePhraseMarquee skips. A length that runs past the end is cut: with 10 units, a start of
    // 8 and a length of 5, two units come back.
    if (debut < 0 || debut >= n || longueur <= 0)
        return UniChaine();
    return texte.SousChaine(int(debut), int(std::min(longueur, n - debut)));
}

bool FinitPar(std::u16string const &t, std::u16string_view fin)
{
    // The sizes are compared first: on a text shorter than the ending the subtraction would wrap
    // and substr would throw.
    return t.size() >= fin.size() && std::u16string_view(t).substr(t.size() - fin.size()) == fin;
}

} // namespace

UniChaine XMLGenerateurHistoriqueImpl::DonneFormeXML(FormeCitee const &forme)
{
    UniChaine x(u"<forme id=\"");
    // The cast prints uint32_t(-1), the number DonnePeriodes gives a form it cannot match, as -1
    // rather than 4294967295.
    x += N(int32_t(forme.NoGraphie));
    x += UniChaine(u"\">");
    if (forme.EstIncertaine)
        x += UniChaine(u"<forme_incertaine/>");
    if (forme.EstDeduite) {
        if (forme.GraphieDeduite.EstVide()) {
            x += UniChaine(u"<forme_deduite/>\n");
        } else {
            x += UniChaine(u"<forme_deduite>");
            x += EchappeTexte(forme.GraphieDeduite);
            x += UniChaine(u"</forme_deduite>");
        }
    }
    x += EchappeChaineBrute(TexteSur(forme.Graphie), false, true, false);
    x += UniChaine(u"</forme>\n");
    return x;
}

// Builds one period per century, then folds it into the period before it when both hold the same
// spellings. Centuries 12 {a, b}, 13 {b, a} and 14 {a} give 12 to 13, then 14. The comparison is
// with the last period alone, so spellings that come back after a change open a new one.
std::vector<XMLGenerateurHistoriqueImpl::Periode> XMLGenerateurHistoriqueImpl::DonnePeriodes(InfoMotHistorique const &info)
{
    std::vector<Periode> periodes;
    for (SiecleHistorique const &r : info.Siecles) {
        Periode p;
        p.premier = r.Siecle;
        p.siecles.push_back(r);
        for (CitationHistorique const &citation : r.Citations) {
            for (FormeCitee f : citation.Formes) {
                // The cited spelling is attached when the citation holds one form and one
                // spelling; with more of either, nothing here would pair them.
                if (f.EstDeduite && citation.Formes.Taille() == 1) {
                    nbk::ListeT<UniChaine> const textes = citation.DonneGraphiesCitees();
                    if (textes.Taille() == 1)
                        f.GraphieDeduite = textes[0];
                }
                // Each spelling is held once in p.formes. An attested form replaces the entry of
                // the same spelling and moves to the end, while a deduced one is dropped if the
                // spelling is already there, so a deduction does not hide an attestation.
                bool const present = std::any_of(p.formes.begin(), p.formes.end(),
                                                 [&f](FormeCitee const &g) { return g.Graphie == f.Graphie; });
                if (present && f.EstDeduite)
                    continue;
                std::erase_if(p.formes, [&f](FormeCitee const &g) { return g.Graphie == f.Graphie; });
                p.formes.push_back(std::move(f));
            }
        }
        if (!periodes.empty()) {
            Periode &q = periodes.back();
            auto dansP = [&p](UniChaine const &texte) {
                return std::any_of(p.formes.begin(), p.formes.end(),
                                   [&texte](FormeCitee const &g) { return g.Graphie == texte; });
            };
            // Spellings are unique within each list, so equal sizes and inclusion one way prove
            // the two sets equal, whatever their order. Two neighbouring centuries without forms
            // match too.
            bool const memes = q.formes.size() == p.formes.size() &&
                               std::all_of(q.formes.begin(), q.formes.end(),
                                           [&dansP](FormeCitee const &g) { return dansP(g.Graphie); });
            if (memes) {
                q.dernier = r.Siecle;
                // The citations take the numbers of q's forms before they move there:
                // DonnePhraseMarquee writes these numbers as ids, and they must agree with the ids
                // DonneFormeXML writes for the period.
                for (SiecleHistorique &s : p.siecles) {
                    for (CitationHistorique &c : s.Citations) {
                        for (FormeCitee &f : c.Formes) {
                            auto it = std::find_if(q.formes.begin(), q.formes.end(),
                                                   [&f](FormeCitee const &g) { return g.Graphie == f.Graphie; });
                            f.NoGraphie = it == q.formes.end() ? uint32_t(-1) : it->NoGraphie;
                        }
                    }
                }
                // A spelling attested in either century is attested for the merged period; it
                // stays deduced when both centuries deduce it.
                for (FormeCitee &g : q.formes)
                    for (FormeCitee const &f : p.formes)
                        if (!f.EstDeduite && f.Graphie == g.Graphie)
                            g.EstDeduite = false;
                for (SiecleHistorique &s : p.siecles)
                    q.siecles.push_back(std::move(s));
                continue;
            }
        }
        periodes.push_back(std::move(p));
    }
    return periodes;
}

// Cuts the raw sentence at the offsets of the forms and escapes each piece on its own, because the
// offsets count raw units. In "le chat dort", a form at 3 of length 4 gives "le ", then "chat"
// inside its tag, then " dort". The end punctuation is settled last.
UniChaine XMLGenerateurHistoriqueImpl::DonnePhraseMarquee(CitationHistorique const &citation)
{
    UniChaine const phrase = citation.Texte;
    UniChaine x;
    int64_t p = 0;
    for (FormeCitee const &f : citation.Formes) {
        int64_t const debut = f.Debut;
        UniChaine const sous = Sous(phrase, debut, f.Longueur);
        // Spans that go back over an earlier one are left unmarked.
        if (sous.EstVide() || debut < p)
            continue;
        x += EchappeTexte(phrase.SousChaine(int(p), int(debut - p)));
        x += UniChaine(u"<vedette id=\"");
        x += N(int32_t(f.NoGraphie));
        x += UniChaine(u"\">");
        x += EchappeTexte(sous);
        x += UniChaine(u"</vedette>");
        // The length kept by Sous is used, not f.Longueur, so that p does not pass the end of the
        // sentence when a span was cut.
        p = debut + sous.Longueur();
    }
    if (p < phrase.Longueur())
        x += EchappeTexte(phrase.SousChaine(int(p)));
    // A citation of a single word keeps its ending. The raw sentence is tested, as the marked one
    // holds the space of the tag.
    if (phrase.Texte().find(u' ') != std::u16string::npos) {
        std::u16string t = x.Texte();
        // The ";" that closes an entity of the escaped text ("&gt;") is no
        // semicolon of the sentence: cutting it would break the entity.
        std::size_t const esperluette = t.rfind(u'&');
        // At least one unit must stand between "&" and ";", and all of them must be ASCII letters,
        // digits or "#". The bound at 0x80 also keeps isalnum within the values it accepts.
        bool const finitParEntite =
            FinitPar(t, u";") && esperluette != std::u16string::npos && t.size() - esperluette > 2 &&
            std::all_of(t.begin() + std::ptrdiff_t(esperluette) + 1, t.end() - 1,
                        [](char16_t c) { return c == u'#' || (c < 0x80 && std::isalnum(int(c))); });
        // A final ":" or ";" gives way to an ellipsis. Three dots must be tested before the single
        // dot, which would otherwise accept them unchanged.
        if (FinitPar(t, u":") || (FinitPar(t, u";") && !finitParEntite)) {
            t.pop_back();
            t += u"…";
        } else if (FinitPar(t, u"...")) {
            t.resize(t.size() - 3);
            t += u"…";
        } else if (!FinitPar(t, u".") && !FinitPar(t, u"?") && !FinitPar(t, u"!") && !FinitPar(t, u"…")) {
            t += u"…";
        }
        x = UniChaine(t);
    }
    return x;
}

UniChaine XMLGenerateurHistoriqueImpl::DonneEvolutionXML(InfoMotHistorique const &info)
{
    std::vector<Periode> const periodes = DonnePeriodes(info);
    if (periodes.empty())
        return UniChaine();
    UniChaine x(u"<evolution>");
    for (Periode const &p : periodes) {
        x += UniChaine(u"<periode debut=\"");
        x += Romain(p.premier);
        x += UniChaine(u"\" fin=\"");
        // A last century of 0 marks a period that was not merged with a later one; its end is
        // written empty.
        x += p.dernier == 0 ? UniChaine() : Romain(p.dernier);
        x += UniChaine(u"\" sep=\"");
        // Adjoining centuries such as 12 and 13 take a hyphen; 12 and 15 take three dots, as does
        // a period of one century.
        x += UniChaine(p.dernier == p.premier + 1 ? u"-" : u"...");
        x += UniChaine(u"\">");
        for (FormeCitee const &f : p.formes)
            x += DonneFormeXML(f);
        x += UniChaine(u"</periode>\n");
    }
    x += UniChaine(u"</evolution>\n<citations>");
    // Kept as they stand in an address: the reserved characters, so that a query
    // ("&") or a fragment ("#") still means what it meant.
    UniChaine const aGarder(u":/?#[]@!$&'()*+,;=%");
    for (Periode const &p : periodes) {
        x += UniChaine(u"<formes>");
        for (FormeCitee const &f : p.formes)
            x += DonneFormeXML(f);
        x += UniChaine(u"<siecles>");
        for (SiecleHistorique const &s : p.siecles) {
            // A century whose citations all lack a text gets no element, though its forms remain
            // listed for the period.
            bool const aPhrase = std::any_of(s.Citations.begin(), s.Citations.end(),
                                             [](CitationHistorique const &c) { return !c.Texte.EstVide(); });
            if (!aPhrase)
                continue;
            x += UniChaine(u"<siecle no=\"");
            x += Romain(s.Siecle);
            x += UniChaine(u"\">");
            for (CitationHistorique const &c : s.Citations) {
                if (c.Texte.EstVide())
                    continue;
                x += UniChaine(u"<citation><phrase>");
                x += DonnePhraseMarquee(c);
                x += UniChaine(u"</phrase>\n");
                if (EstAuteurAEcrire(c.Auteur)) {
                    x += UniChaine(u"<auteur>");
                    x += EchappeTexte(c.Auteur);
                    x += UniChaine(u"</auteur>\n");
                }
                if (EstOeuvreAEcrire(c.Oeuvre)) {
                    x += UniChaine(u"<oeuvre>");
                    x += EchappeTexte(c.Oeuvre);
                    x += UniChaine(u"</oeuvre>\n");
                }
                if (!c.Liens.EstVide()) {
                    // The first link alone is written. Percent escaping leaves "&" and "%" as they
                    // are, so "%20" is not escaped twice, and the XML escaping must come after it
                    // to make "&" fit for the attribute.
                    UniChaine lien = TexteSur(c.Liens[0]).DonneChaineEchappayPourcent(aGarder, UniChaine());
                    x += UniChaine(u"<url lien=\"");
                    x += EchappeTexteExterne(lien);
                    x += UniChaine(u"\"/>\n");
                }
                x += UniChaine(u"</citation>\n");
            }
            x += UniChaine(u"</siecle>\n");
        }
        x += UniChaine(u"</siecles>\n</formes>\n");
    }
    x += UniChaine(u"</citations>\n");
    return x;
}
