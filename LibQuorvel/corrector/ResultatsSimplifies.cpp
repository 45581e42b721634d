/*
 * Flattens a full analysis into a simple list of detections, with titles, tooltips and action
 * bits, and a list of corrections they refer to by position. The builder collects, sorts and
 * converts the detections, merges those on the same interval, then wraps their descriptions; these
 * steps share one result, and the merge relies on the sort having put equal intervals side by
 * side. Corrections, titles and the tooltip transformation come from the source's callbacks, each
 * of which may be absent. The last function turns tooltip XML into HTML and falls back on escaped
 * text.
 */
#include "LibQuorvel/corrector/ResultatsSimplifies.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <variant>

#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

namespace correcteur::async {

namespace {

namespace sa = correcteur::analyse::simple;
using correcteur::analyse::Detection;
using correcteur::analyse::DetectionAlerte;
using correcteur::analyse::DetectionVolet;
using correcteur::analyse::ResultatsAnalyseInterface;

std::u16string_view Vue(nbk::ChaineN const &t)
{
    // The view borrows the characters of t, so it must not be used once t is changed or destroyed.
    return t.Prete();
}

bool Contient(nbk::ChaineN const &texte, std::u16string_view motif)
{
    // An empty pattern is found in every text, so merging a neighbour without a description adds
    // nothing.
    return Vue(texte).find(motif) != std::u16string_view::npos;
}

// The opening of the first guide link up to its '>' (at least 12 characters
// past its start), or nothing.
std::optional<std::u16string_view> LienGuide(nbk::ChaineN const &texte)
{
    std::u16string_view const v = Vue(texte);
    std::size_t const debut = v.find(u"<lien_guide");
    if (debut == std::u16string_view::npos || v.size() < debut + 12)
        return std::nullopt;
    // The tag name with its opening bracket takes 11 characters, and the search starts one
    // further, past the separator before the attributes. The view stops before the closing
    // bracket, so two links match only when their attributes are written identically.
    std::size_t const fin = v.find(u'>', debut + 12);
    if (fin == std::u16string_view::npos)
        return std::nullopt;
    return v.substr(debut, fin - debut);
}

bool MemeLienGuide(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    std::optional<std::u16string_view> const x = LienGuide(a);
    std::optional<std::u16string_view> const y = LienGuide(b);
    // Two texts without a guide link do not count as having the same one.
    return x && y && *x == *y;
}

bool MemeIntervalle(sa::Detection const &a, sa::Detection const &b)
{
    return a.intervalle.borneDebut == b.intervalle.borneDebut && a.intervalle.borneFin == b.intervalle.borneFin;
}

nbk::ChaineN TexteApostille(ResultatsAnalyseInterface const &analyse, int32_t index)
{
    // An index outside the list, negative included, means no title rather than an error.
    if (index < 0 || static_cast<std::size_t>(index) >= analyse.apostilles.size())
        return nbk::ChaineN();
    return analyse.apostilles[static_cast<std::size_t>(index)].texte;
}

// Serves once: Construis moves the result out. It holds references to the analysis and the source,
// which must outlive it; the single caller uses it as a temporary within one expression.
class Constructeur {
public:
    Constructeur(ResultatsAnalyseInterface const &analyse, SourceResultatsSimplifies const &source)
        : analyse(analyse), source(source)
    {
    }

    sa::Resultats Construis()
    {
        std::vector<Detection> collectees = Collecte();
        // By start, then by end: (4,9), (2,5), (4,6) become (2,5), (4,6), (4,9). The sort is
        // stable, so detections on one interval keep their tree order, and the first of them is
        // the one that absorbs the others and keeps its identifier.
        std::stable_sort(collectees.begin(), collectees.end(), [](Detection const &x, Detection const &y) {
            if (x.intervalle.borneDebut != y.intervalle.borneDebut)
                return x.intervalle.borneDebut < y.intervalle.borneDebut;
            return x.intervalle.borneFin < y.intervalle.borneFin;
        });
        for (Detection const &d : collectees) {
            // On a variant left without a value get_if returns null, and the detection would
            // vanish silently; the throw reports it instead. A detection of a kind other than the
            // two below is left out.
            if (d.genre.valueless_by_exception())
                throw std::bad_variant_access();
            if (auto const *volet = std::get_if<DetectionVolet>(&d.genre))
                Volet(d, *volet);
            else if (auto const *alerte = std::get_if<DetectionAlerte>(&d.genre))
                Alerte(d, *alerte);
        }
        // Merging precedes wrapping because it compares and joins bare descriptions; the joined
        // text then receives a single root element.
        Fusionne();
        Enferme();
        return std::move(r);
    }

private:
    // The detections of the trees shown first, in tree order.
    std::vector<Detection> Collecte() const
    {
        std::vector<Detection> collectees;
        for (correcteur::analyse::Segment const &segment : analyse.segments) {
            if (segment.arbres.empty())
                continue;
            if (segment.arbreInitial < 0 || static_cast<std::size_t>(segment.arbreInitial) >= segment.arbres.size())
                continue;
            // Two levels of index: arbreInitial picks an entry of the segment's list, and that
            // entry is a position in the analysis's trees. With a list of 7, 3 and an initial
            // value of 1, tree 3 is read. A segment failing either range check adds nothing.
            int32_t const position = segment.arbres[static_cast<std::size_t>(segment.arbreInitial)];
            if (position < 0 || static_cast<std::size_t>(position) >= analyse.arbres.size())
                continue;
            for (int32_t id : analyse.arbres[static_cast<std::size_t>(position)].detections) {
                // The binary search needs the analysis's detections in ascending order of
                // identifier; an identifier that is not found is passed over.
                auto const it = std::lower_bound(analyse.detections.begin(), analyse.detections.end(), id,
                                                 [](Detection const &d, int32_t v) { return d.id < v; });
                if (it != analyse.detections.end() && it->id == id)
                    collectees.push_back(*it);
            }
        }
        return collectees;
    }

    std::optional<InfosCorrectionSimplifiee> CorrectionDe(std::vector<int32_t> const &ids) const
    {
        // Asked with one identifier during conversion, and with those of a whole run during the
        // merge.
        return source.correction ? source.correction(ids) : std::nullopt;
    }

    nbk::ChaineN ApostilleDe(std::vector<int32_t> const &ids) const
    {
        return source.apostille ? source.apostille(ids) : nbk::ChaineN();
    }

    static nbk::ChaineN Appelle(std::function<nbk::ChaineN()> const &f) { return f ? f() : nbk::ChaineN(); }

    static sa::Correction DepuisMoteur(InfosCorrectionSimplifiee const &i)
    {
        sa::Correction c;
        // The interval is the engine's answer, not the detection's.
        c.intervalle = {i.debut, i.fin};
        c.chaine = i.remplacement;
        c.infobulleCorrection = i.motCorrige;
        c.infobulleRetablissement = DonneInfobulleRetablissement(i.motAvantCorrection);
        return c;
    }

    int32_t AjouteCorrection(sa::Correction c)
    {
        r.corrections.push_back(std::move(c));
        // This position is the link kept in idCorrection, so erasing a correction obliges
        // InfosSerie to renumber the links after it.
        return static_cast<int32_t>(r.corrections.size() - 1);
    }

    int32_t AjouteProposition(Detection const &d, nbk::ChaineN const &proposition)
    {
        sa::Correction c;
        // A proposed replacement covers exactly the detection's interval; the word to restore is
        // the original spelling at its start.
        c.intervalle = d.intervalle;
        c.chaine = proposition;
        c.infobulleCorrection = proposition;
        nbk::ChaineN const avant =
            source.graphieOriginale ? source.graphieOriginale(d.intervalle.borneDebut) : nbk::ChaineN();
        c.infobulleRetablissement = DonneInfobulleRetablissement(avant);
        return AjouteCorrection(std::move(c));
    }

    void Volet(Detection const &d, DetectionVolet const &v)
    {
        // A type above 5 yields no detection; the unsigned conversion sends a negative value there
        // too.
        uint32_t const type = static_cast<uint32_t>(v.type);
        if (type > 5)
            return;
        sa::Detection s;
        s.id = d.id;
        s.intervalle = d.intervalle;
        s.typeSoulignement = static_cast<int32_t>(v.typeSoulignement);
        s.description = v.texte;
        std::vector<int32_t> const ids{d.id};
        // The first source that answers wins: the engine's correction, then the detection's own
        // proposition, then a title alone. A type 4 that has a correction therefore keeps its own
        // description and underline.
        if (std::optional<InfosCorrectionSimplifiee> const i = CorrectionDe(ids)) {
            s.idCorrection = AjouteCorrection(DepuisMoteur(*i));
            s.titre = i->motCorrige;
        } else if (v.propositionRemplacement) {
            s.idCorrection = AjouteProposition(d, *v.propositionRemplacement);
            s.titre = *v.propositionRemplacement;
        } else if (type == 4) {
            s.titre = Appelle(source.titreAmbiguiteWeb);
            s.description = Appelle(source.descriptionAmbiguiteWeb);
            s.typeSoulignement = 2;
        } else if (type == 3) {
            s.titre = Appelle(source.titreRupture);
        } else {
            s.titre = TexteApostille(analyse, v.idApostille);
        }
        // These bits follow the analysis's idCorrection, not the link filled above from the
        // source's answer.
        uint32_t actions = v.idCorrection ? kActionCorrectionMoteur | kActionToujours
                           : v.propositionRemplacement ? kActionToujours | kActionProposition
                                                        : kActionToujours;
        if (v.actionAjouter)
            actions |= kActionAjouter;
        if (type == 3)
            actions |= kActionReformulation;
        // Must follow the other additions. The mask ignores the bits of value 2 and 4: 0x06 gives
        // 0 and receives the extra bit, while 0x0E leaves 0x08 and does not.
        if ((actions & 0xF9u) == 0)
            actions |= kActionAucuneAutre;
        s.actions = actions;
        // Placed after the title branches so that a type 3 carries the request body and the
        // incomplete mark whichever branch ran.
        if (type == 3) {
            s.description = DonneCorpsDemandeInfobulleComplete();
            s.estIncomplete = true;
        }
        // Last resort when the chosen branch left no title, for example because a callback is
        // absent or the index is out of range.
        if (s.titre.EstVide())
            s.titre = ApostilleDe(ids);
        r.detections.push_back(std::move(s));
    }

    void Alerte(Detection const &d, DetectionAlerte const &a)
    {
        sa::Detection s;
        s.id = d.id;
        s.intervalle = d.intervalle;
        s.typeSoulignement = static_cast<int32_t>(a.typeSoulignement);
        s.description = a.texte;
        if (std::optional<InfosCorrectionSimplifiee> const i = CorrectionDe({d.id})) {
            s.idCorrection = AjouteCorrection(DepuisMoteur(*i));
            s.titre = i->motCorrige;
        } else if (a.propositionRemplacement) {
            s.idCorrection = AjouteProposition(d, *a.propositionRemplacement);
            s.titre = *a.propositionRemplacement;
        } else {
            s.titre = TexteApostille(analyse, a.idApostilleInfobulle);
        }
        // No bit records an engine correction here, unlike in Volet; only a proposition adds one
        // at this point.
        uint32_t actions = a.propositionRemplacement ? kActionToujours | kActionProposition : kActionToujours;
        if (a.estTaisable)
            actions |= kActionTaire;
        if (a.actionAjouter)
            actions |= kActionAjouter;
        if ((actions & 0xF9u) == 0)
            actions |= kActionAucuneAutre;
        s.actions = actions;
        r.detections.push_back(std::move(s));
    }

    // The identifiers of the run of detections sharing d's interval, from d
    // on; the later ones lose their corrections or their titles when asked.
    std::vector<int32_t> InfosSerie(std::size_t d, bool sansCorrections, bool sansTitres)
    {
        std::vector<int32_t> ids{r.detections[d].id};
        for (std::size_t f = d + 1; f < r.detections.size() && MemeIntervalle(r.detections[f], r.detections[d]);
             ++f) {
            sa::Detection &suivante = r.detections[f];
            if (sansCorrections && suivante.idCorrection) {
                int32_t const i = *suivante.idCorrection;
                if (i >= 0 && static_cast<std::size_t>(i) < r.corrections.size()) {
                    // Erasing moves the later corrections down by one, so links above i follow:
                    // with i at 1, a link to 2 becomes 1 and a link to 0 stays.
                    r.corrections.erase(r.corrections.begin() + i);
                    for (sa::Detection &autre : r.detections)
                        if (autre.idCorrection && *autre.idCorrection > i)
                            --*autre.idCorrection;
                }
                suivante.idCorrection.reset();
            }
            if (sansTitres)
                suivante.titre = nbk::ChaineN();
            ids.push_back(suivante.id);
        }
        return ids;
    }

    void Fusionne()
    {
        // Written as d + 1 below the size because subtracting 1 from the size of an empty list
        // would wrap around. The position advances only once the next detection has another
        // interval, since each absorption shortens the list.
        for (std::size_t d = 0; d + 1 < r.detections.size(); ++d) {
            while (d + 1 < r.detections.size() && MemeIntervalle(r.detections[d], r.detections[d + 1]))
                Absorbe(d);
        }
    }

    void Absorbe(std::size_t d)
    {
        sa::Detection &D = r.detections[d];
        {
            sa::Detection const &N = r.detections[d + 1];
            // The neighbour's text is joined unless it is already contained, both texts hold a
            // dictionary link, or both open with the same guide link.
            bool const dejaLa = Contient(D.description, Vue(N.description));
            bool const deuxDicos = Contient(D.description, u"<lien_dico") && Contient(N.description, u"<lien_dico");
            if (!dejaLa && !deuxDicos && !MemeLienGuide(D.description, N.description))
                D.description.AjouteFin(N.description);
            D.typeSoulignement = std::max(D.typeSoulignement, N.typeSoulignement);
        }
        bool const deuxCorrections = D.idCorrection.has_value() && r.detections[d + 1].idCorrection.has_value();
        bool const titreSuivant = !r.detections[d + 1].titre.EstVide();
        if (deuxCorrections || titreSuivant) {
            // Settles the whole run at once: with A, B and C on one interval, the source is asked
            // about all three, and C, already stripped of what was requested, raises no second
            // question when its turn comes.
            std::vector<int32_t> const ids = InfosSerie(d, deuxCorrections, titreSuivant);
            sa::Detection &D2 = r.detections[d];
            if (titreSuivant)
                D2.titre = ApostilleDe(ids);
            if (deuxCorrections) {
                if (std::optional<InfosCorrectionSimplifiee> const i = CorrectionDe(ids)) {
                    int32_t const k = *D2.idCorrection;
                    // Replaced in place, so the other links stay valid; without an answer for the
                    // run, the first detection keeps its own correction.
                    if (k >= 0 && static_cast<std::size_t>(k) < r.corrections.size())
                        r.corrections[static_cast<std::size_t>(k)] = DepuisMoteur(*i);
                }
            }
        } else if (r.detections[d + 1].idCorrection) {
            // Only the link moves; the correction keeps its place in the list, so nothing is
            // renumbered.
            r.detections[d].idCorrection = r.detections[d + 1].idCorrection;
        }
        r.detections[d].actions |= r.detections[d + 1].actions;
        // Done last, because the lines above still read the neighbour.
        r.detections.erase(r.detections.begin() + static_cast<std::ptrdiff_t>(d) + 1);
    }

    void Enferme()
    {
        for (sa::Detection &s : r.detections) {
            // An empty description stays empty instead of becoming an empty tooltip.
            if (s.description.EstVide())
                continue;
            nbk::ChaineN corps(u"<infobulle>");
            corps.AjouteFin(s.description);
            corps.AjouteFin(u"</infobulle>");
            s.description = source.transformation ? source.transformation(corps) : std::move(corps);
        }
    }

    ResultatsAnalyseInterface const &analyse;
    SourceResultatsSimplifies const &source;
    sa::Resultats r;
};

void Echappe(std::u16string_view texte, nbk::ChaineN &sortie)
{
    // A single pass over the input, so the ampersands of the entities written are not escaped
    // again; both halves of a surrogate pair go through unchanged and in order.
    for (char16_t c : texte) {
        switch (c) {
        case u'&': sortie.AjouteFin(u"&amp;"); break;
        case u'<': sortie.AjouteFin(u"&lt;"); break;
        case u'>': sortie.AjouteFin(u"&gt;"); break;
        case u'"': sortie.AjouteFin(u"&quot;"); break;
        default: sortie.AjouteFin(&c, 1); break;
        }
    }
}

} // namespace

nbk::ChaineN DonneInfobulleRetablissement(nbk::ChaineN const &mot)
{
    nbk::ChaineN r(u"<retablir>(*");
    r.AjouteFin(mot);
    r.AjouteFin(u")</retablir>");
    return r;
}

nbk::ChaineN const &DonneCorpsDemandeInfobulleComplete()
{
    // Built on the first call and shared until exit, so callers may hold the reference.
    static nbk::ChaineN const corps(
        u"<infobulle reformulation-bloc=\"vrai\"><ligne icone=\"oui\"><demande_reformulation/></ligne></infobulle>");
    return corps;
}

correcteur::analyse::simple::Resultats ConstruisResultatsSimplifies(ResultatsAnalyseInterface const &analyse,
                                                                    SourceResultatsSimplifies const &source)
{
    return Constructeur(analyse, source).Construis();
}

nbk::ChaineN TransformeInfobulle(nbk::ChaineN const &xml)
{
    // Asked once: the display folder does not move while the process runs.
    static UniChemin const feuille = XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle();
    // Without a stylesheet the XML is returned as it is.
    if (xml.EstVide() || feuille.EstVide())
        return xml;
    nbk::ChaineN html = RoutinesGenerales::AppliqueTransformationXSL_Fichier(xml, feuille, {});
    if (!html.EstVide())
        return html;
    // Not well formed: the user still reads the text, as text.
    std::u16string_view texte = Vue(xml);
    constexpr std::u16string_view debut = u"<infobulle>";
    constexpr std::u16string_view fin = u"</infobulle>";
    // The wrapper is removed only when both ends are present. The length test, 11 + 12 = 23
    // characters at least, keeps the two from overlapping and the subtraction from wrapping: a
    // text of 30 leaves 7. An opening with attributes does not match and is shown whole.
    if (texte.size() >= debut.size() + fin.size() && texte.substr(0, debut.size()) == debut &&
        texte.substr(texte.size() - fin.size()) == fin)
        texte = texte.substr(debut.size(), texte.size() - debut.size() - fin.size());
    nbk::ChaineN repli(u"<div class=\"infobulle\">");
    Echappe(texte, repli);
    repli.AjouteFin(u"</div>");
    return repli;
}

} // namespace correcteur::async
