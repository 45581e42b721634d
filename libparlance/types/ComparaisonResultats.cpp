// Which fields of the analysis records take part in their equality, and the
// similarity of detections. Clients compare successive analyses of a sentence
// to tell what changed: identifiers given in order of insertion, a sentence's
// own identifier and a detection's ignore flag say nothing about the content,
// so they stay out. Each record's compared fields are listed once, in a tie,
// which both its equality and its similarity use.

#include <string_view>
#include <tuple>
#include <variant>

#include "libparlance/types/Correction.h"
#include "libparlance/types/Detection.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/ResultatsAnalyse.h"

namespace correcteur::analyse {

namespace {

// Walks a text unit by unit, skipping its markup. Allocates nothing: a tag is
// found by scanning to its '>' or to the next '<', whichever comes first, so
// each unit is looked at a bounded number of times.
class LecteurTexteVisible {
public:
    explicit LecteurTexteVisible(std::u16string_view texte) : texte(texte) {}

    // The next visible unit; false at the end.
    bool Suivant(char16_t &c)
    {
        while (i < texte.size()) {
            char16_t const u = texte[i];
            if (u == u'>') {
                ++i;
                continue;
            }
            if (u == u'<') {
                std::size_t const fin = FinBalise();
                if (fin != std::u16string_view::npos) {
                    i = fin + 1;
                    continue;
                }
            }
            c = u;
            ++i;
            return true;
        }
        return false;
    }

private:
    // The '>' that closes a tag opened at i; none when another '<' or the end
    // comes first, and then the '<' at i is text.
    std::size_t FinBalise() const
    {
        for (std::size_t j = i + 1; j < texte.size(); ++j) {
            if (texte[j] == u'>')
                return j;
            if (texte[j] == u'<')
                break;
        }
        return std::u16string_view::npos;
    }

    std::u16string_view texte;
    std::size_t i = 0;
};

// The fields compared, the text of the kinds that have one left out: the
// similarity compares it without markup, the equality as it is.

auto Champs(Correction const &c)
{
    return std::tie(c.attributs, c.sousChaineARemplacer, c.correction, c.nbBlancsSuiv, c.nbBlancsPrec,
                    c.typeEspaceSuiv, c.typeEspacePrec, c.intervalle);
}

auto ChampsSaufTexte(DetectionAlerte const &d)
{
    return std::tie(d.idApostille, d.idApostilleInfobulle, d.erreurPasSiSure, d.nePlusSignaler, d.typeSoulignement,
                    d.noEtage, d.visibleSsi, d.propositionRemplacement, d.identPrismeRegroupements, d.actionAjouter,
                    d.cmdMotsProches, d.estTaisable, d.estPerso);
}

// Equality compares every field; the similarity leaves out the text and the
// two fields that a manual action changes.
auto ChampsSemblables(DetectionVolet const &d)
{
    return std::tie(d.idApostille, d.idApostilleInfobulle, d.correctionManuelle, d.graphieTresDifferente,
                    d.erreurPasSiSure, d.nePlusSignaler, d.type, d.typeSoulignement, d.idCorrection, d.cleCM,
                    d.intervalleContexte, d.noEtage, d.visibleSsi, d.propositionRemplacement,
                    d.identPrismeRegroupements, d.actionAjouter, d.cmdMotsProches, d.estTaisable, d.estPerso);
}

auto ChampsSaufTexte(DetectionVoletInspectionInfobulle const &d)
{
    return std::tie(d.type, d.idApostille, d.idApostilleInfobulle, d.guide);
}

auto ChampsSaufTexte(DetectionVoletStyleExtraitsEtInfobulle const &d)
{
    return std::tie(d.type, d.extraits, d.presentation, d.idApostille, d.idApostilleInfobulle,
                    d.propositionRemplacement, d.actionAjouter, d.cmdMotsProches, d.cmdSynonymes, d.cmdSupprimer);
}

auto ChampsSaufTexte(DetectionVoletStyleInfobulle const &d)
{
    return std::tie(d.type, d.idApostille, d.idApostilleInfobulle, d.propositionRemplacement, d.actionAjouter,
                    d.cmdMotsProches, d.estTaisable, d.nePlusSignaler, d.cmdSynonymes, d.cmdSupprimer);
}

auto Champs(ResultatsAnalyseInterface const &r)
{
    return std::tie(r.apostilles, r.arbres, r.corrections, r.detections, r.segments, r.intervallesLangueEtrangere,
                    r.motsPerso);
}

template <typename T>
concept AUneSimilarite = requires(T const &a) { a.EstSemblable(a); };

} // namespace

bool MemeTexteSansBalises(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    LecteurTexteVisible la(a.Prete());
    LecteurTexteVisible lb(b.Prete());
    char16_t ca = 0;
    char16_t cb = 0;
    for (;;) {
        bool const fa = !la.Suivant(ca);
        bool const fb = !lb.Suivant(cb);
        if (fa || fb)
            return fa && fb;
        if (ca != cb)
            return false;
    }
}

bool Apostille::operator==(Apostille const &autre) const { return texte == autre.texte; }

bool Correction::operator==(Correction const &autre) const { return Champs(*this) == Champs(autre); }

bool DetectionVolet::EstSemblable(DetectionVolet const &autre) const
{
    return ChampsSemblables(*this) == ChampsSemblables(autre) && MemeTexteSansBalises(texte, autre.texte);
}

bool DetectionAlerte::operator==(DetectionAlerte const &autre) const
{
    return ChampsSaufTexte(*this) == ChampsSaufTexte(autre) && texte == autre.texte;
}

bool DetectionAlerte::EstSemblable(DetectionAlerte const &autre) const
{
    return ChampsSaufTexte(*this) == ChampsSaufTexte(autre) && MemeTexteSansBalises(texte, autre.texte);
}

bool DetectionVoletVigimel::operator==(DetectionVoletVigimel const &autre) const
{
    return identPrisme == autre.identPrisme && type == autre.type;
}

bool DetectionVoletStyleExtraits::operator==(DetectionVoletStyleExtraits const &autre) const
{
    return std::tie(type, extraits, presentation) == std::tie(autre.type, autre.extraits, autre.presentation);
}

bool DetectionVoletStyleInfobulle::EstSemblable(DetectionVoletStyleInfobulle const &autre) const
{
    return ChampsSaufTexte(*this) == ChampsSaufTexte(autre) && MemeTexteSansBalises(texte, autre.texte);
}

bool DetectionVoletStyleCardinalitay::operator==(DetectionVoletStyleCardinalitay const &autre) const
{
    return type == autre.type && cardinalitay == autre.cardinalitay;
}

bool DetectionVoletStyleExtraitsEtInfobulle::EstSemblable(DetectionVoletStyleExtraitsEtInfobulle const &autre) const
{
    return ChampsSaufTexte(*this) == ChampsSaufTexte(autre) && MemeTexteSansBalises(texte, autre.texte);
}

bool DetectionVoletInspectionInfobulle::EstSemblable(DetectionVoletInspectionInfobulle const &autre) const
{
    return ChampsSaufTexte(*this) == ChampsSaufTexte(autre) && MemeTexteSansBalises(texte, autre.texte);
}

bool Detection::operator==(Detection const &autre) const
{
    return intervalle == autre.intervalle && genre == autre.genre;
}

bool Detection::EstSemblable(Detection const &autre) const
{
    if (!(intervalle == autre.intervalle) || genre.index() != autre.genre.index())
        return false;
    if (genre.valueless_by_exception())
        return true; // both, as their equality says
    return std::visit(
        [&](auto const &a) {
            using Genre = std::decay_t<decltype(a)>;
            Genre const &b = std::get<Genre>(autre.genre);
            if constexpr (AUneSimilarite<Genre>)
                return a.EstSemblable(b);
            else
                return a == b;
        },
        genre);
}

bool Arbre::operator==(Arbre const &autre) const
{
    return detections == autre.detections && detectionsAvecEtagesAChoisir == autre.detectionsAvecEtagesAChoisir;
}

bool Segment::operator==(Segment const &autre) const
{
    return std::tie(langue, intervalle, arbreInitial, arbres) ==
           std::tie(autre.langue, autre.intervalle, autre.arbreInitial, autre.arbres);
}

bool ResultatsAnalyseInterface::operator==(ResultatsAnalyseInterface const &autre) const
{
    return Champs(*this) == Champs(autre);
}

bool RefMotIgnore::operator==(RefMotIgnore const &autre) const { return titre == autre.titre; }

} // namespace correcteur::analyse
