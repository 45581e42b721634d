// The pronunciations of the definitions article: the phonetisations of the
// inflections from the phonetic index, the two-region variants of a form, and
// the colouring of the phonemes in which transcriptions differ.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <dtl/dtl.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/phonetics/IndexDicoPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

using Phon = XMLConvertisseurDefinitionsPhonetique;

namespace {

// Brackets made parentheses, spaces and hyphens dropped: the display form.
constexpr uint32_t kOptionAffichage = 3;

// Takes its argument by value and changes that copy, so the caller's string keeps its typographic
// apostrophe.
UniChaine SansApostropheTypographique(UniChaine t)
{
    t.NormaliseApostrophe(u'\'');
    return t;
}

} // namespace

// Takes ownership of the converter. One that is set here beforehand is kept by
// ChargePhonetisations, which creates its own only when there is none.
void Phon::MetsConvertisseur(std::unique_ptr<dicophono::ConvertisseurPhonetique> c)
{
    convertisseur = std::move(c);
}

ContextePerso const *Phon::DonneContextePerso() const
{
    return generateur ? generateur->DonneContextePerso() : nullptr;
}

// Tells whether the converter knows the symbol; the description it fills is dropped. Without a
// converter no character counts as a phoneme, and ComparePhonemes_ then marks nothing.
bool Phon::EstPhoneme(char16_t c) const
{
    if (!convertisseur)
        return false;
    std::shared_ptr<dicophono::InfoPhoneme> description;
    return convertisseur->DonneInfoSymbole(c, description);
}

// Reads the word's records from the phonetic index and works out whether they give the headword a
// pronunciation. The rest of the article starts from these records and from the aPhonetique flag.
void Phon::ChargePhonetisations(uint32_t noMot)
{
    ContextePerso const *contexte = DonneContextePerso();
    // Reset before the first return, so that the answer for a previous word does not survive when
    // the tools are missing.
    aPhonetique = false;
    if (utilitaire == nullptr || contexte == nullptr)
        return;
    if (!convertisseur)
        utilitaire->CreeConvertisseur(convertisseur, *contexte);
    // Emptied before the index is tested: without an index or a word, the records of the previous
    // word must not remain.
    phonetisations.Vide();
    if (index == nullptr || mot == nullptr)
        return;
    index->PhonetisationsPourNoMot(*contexte, noMot, phonetisations, false, utilitaire->DonneSyllabation(),
                                   kOptionAffichage);
    CalculeAPhonetique();
}

// The flag is set as soon as one record is for the headword or carries no written form, which
// counts as a match. Records for other forms stay in the list without setting it.
void Phon::CalculeAPhonetique()
{
    aPhonetique = false;
    if (mot == nullptr)
        return;
    // Apostrophes and case are levelled on both sides: "Aujourd’hui" in one source and
    // "aujourd'hui" in the other compare as equal.
    UniChaine const vedette = SansApostropheTypographique(mot->ChaineMotSansAffixes()).Minusculise();
    for (Phonetisation const &r : phonetisations) {
        UniChaine const forme(r.formeEcrite);
        if (forme.EstVide() || SansApostropheTypographique(forme).Minusculise() == vedette) {
            aPhonetique = true;
            break;
        }
    }
}

// Turns the records of one inflection into display entries. A list that already has entries is
// left alone, so a second call does not double them.
void Phon::RemplisPhonoFlexion(std::list<PhonetisationFlexion> &liste, uint8_t noFlexion, bool seul, bool toutes)
{
    if (!liste.empty())
        return;
    eLangue const langue = mot ? mot->DonneLangue() : eLangue::Invalide;
    dicophono::Syllabation const *syllabation = utilitaire ? utilitaire->DonneSyllabation() : nullptr;
    // With seul, a lone record is accepted whatever its inflection number, since there is no other
    // one to choose from.
    bool const unSeul = seul && phonetisations.Taille() == 1;
    for (Phonetisation const &r : phonetisations) {
        if (!(r.noFlexion == noFlexion || unSeul || toutes))
            continue;
        PhonetisationFlexion f;
        f.phonetique = UniChaine(r.phonetique);
        if (langue == eLangue::Francais && syllabation != nullptr) {
            nbk::ListeT<nbk::ChaineN> formes;
            syllabation->PhonetiqueSyllabee(r.phonetique, formes);
            for (nbk::ChaineN const &c : formes)
                f.phonetiquesSyllabees.Ajoute(UniChaine(c));
            // The forms are put in order of preference: the syllabified target pronunciation
            // first, then the shorter ones, then the order of the text. With a single form there
            // is nothing to order.
            if (f.phonetiquesSyllabees.Taille() > 1) {
                nbk::ListeT<nbk::ChaineN> cibles;
                syllabation->PhonetiqueSyllabee(syllabation->DonnePrononciationCible(r.phonetiqueSansOption), cibles);
                // Without a syllabified target pronunciation there is no preferred
                // form: the forms stay in the syllabation's order.
                if (!cibles.EstVide()) {
                    UniChaine const prefere(cibles[0]);
                    // Taken out before the sort and put back at the head afterwards, so that the
                    // preferred form keeps first place whatever its length and is not listed
                    // twice.
                    f.phonetiquesSyllabees.EnleveElement(prefere);
                    std::sort(f.phonetiquesSyllabees.begin(), f.phonetiquesSyllabees.end(),
                              [](UniChaine const &a, UniChaine const &b) {
                                  if (a.Texte().size() != b.Texte().size())
                                      return a.Texte().size() < b.Texte().size();
                                  return a < b;
                              });
                    f.phonetiquesSyllabees.InsereDebut(prefere);
                }
            }
        }
        // Other languages, or a transcription that could not be syllabified, fall back on the
        // plain transcription. The list of syllabified forms thus has at least one entry for the
        // code that goes through it later.
        if (f.phonetiquesSyllabees.EstVide())
            f.phonetiquesSyllabees.Ajoute(f.phonetique);
        f.codeRegion = UniChaine(r.region);
        f.texteConvertisseur = UniChaine(r.complement);
        f.formeEcrite = SansApostropheTypographique(UniChaine(r.formeEcrite));
        // This variant index becomes the outer key of the tables by region, where entries are
        // grouped by variant and then by transcription.
        f.drapeauConvertisseur3 = r.indiceVariante;
        f.nomFichierAudio = UniChaine(r.fichierAudio);
        // The comparative and superlative of an English adjective are written
        // with the adjective alone.
        if (langue == eLangue::Anglais) {
            // Both prefixes are five characters long with their space, so cutting at 5 turns "more
            // happy" into "happy".
            if (f.formeEcrite.CommencePar(UniChaine(u"most ")) || f.formeEcrite.CommencePar(UniChaine(u"more ")))
                f.formeEcrite = f.formeEcrite.SousChaine(5);
        }
        liste.push_back(std::move(f));
    }
}

// Marks the phonemes by which two transcriptions differ, each in its own colouring, from the edit
// script that dtl builds between them. For "abc" and "adc" the script removes b and adds d:
// position 1 is marked on both sides, provided b and d are phonemes. The three numbers serve to
// compute the order key of a phoneme seen for the first time.
void Phon::ComparePhonemes_(UniChaine const &a, UniChaine const &b, bool memeRegion, ColoriagesChaine &coloriagesA,
                            ColoriagesChaine &coloriagesB, TablePhonemes &positions, int pa, int pb, int pc)
{
    dtl::Diff<char16_t, std::u16string> diff(a.Texte(), b.Texte());
    diff.compose();
    auto marque = [&](ColoriagesChaine &coloriages, uint64_t p, char16_t c, int facteur) {
        if (!coloriages.Contient(p)) {
            // A phoneme that already has its place in premieresPositionsPhonemes gets no new entry
            // in the table. ComparePhonemes passes that very table as positions, so there the
            // first sighting is the one that stays.
            if (!premieresPositionsPhonemes.Contient(c)) {
                XMLGenerateurDefinitionsImpl::PositionPhoneme &pos = positions[c];
                // The key is the row plus one, times the factor: row 2 with factor 1 gives 3. A
                // row of -1, passed when the variants of a single form are compared, gives 0. The
                // product is made on unsigned numbers because it may wrap there, whereas a signed
                // overflow would be undefined.
                pos.cleOrdre = pa == -1 ? 0 : static_cast<uint64_t>(static_cast<int64_t>(
                                                  static_cast<int32_t>(static_cast<uint32_t>(pa + 1) *
                                                                       static_cast<uint32_t>(facteur))));
                pos.position = p;
                pos.principal = 0;
                pos.optionnel = 0;
            }
            coloriages[p] = XMLGenerateurDefinitionsImpl::ColoriagePhoneme();
        }
        XMLGenerateurDefinitionsImpl::ColoriagePhoneme &m = coloriages[p];
        // The two marks are independent and add up: a position can differ within a region in one
        // comparison and between regions in another. RemplisPhonetiqueColoriagePhonemes relies on
        // telling them apart.
        if (memeRegion)
            m.estColorie = 1;
        else
            m.differeEntreRegions = 1;
    };
    // p follows the first string and o the second. A common character advances both, an added one
    // only o, a removed one only p.
    uint64_t p = 0;
    uint64_t o = 0;
    for (auto const &[c, info] : diff.getSes().getSequence()) {
        switch (info.type) {
        case dtl::SES_COMMON:
            ++p;
            ++o;
            break;
        case dtl::SES_ADD:
            // A character that is not a phoneme is left unmarked, but the position still advances;
            // otherwise the marks after it would fall on the wrong characters.
            if (EstPhoneme(c))
                marque(coloriagesB, o, c, pb);
            ++o;
            break;
        default:
            if (EstPhoneme(c))
                marque(coloriagesA, p, c, pc);
            ++p;
            break;
        }
    }
}

// Compares one transcription with those of every pair in the row. The counter belongs to the
// caller and goes on from call to call: with two pairs, the first call compares 0 with 1 and
// leaves it at 2, so the second call, whose k starts again at 0, does not compare 1 with 0 once
// more.
void Phon::ComparePhonemes(bool syllabee, UniChaine s, PaireRegion const &reference,
                           nbk::ListeT<PaireRegion> const &paires, uint32_t &compteur, uint32_t a)
{
    uint32_t k = 0;
    for (PaireRegion const &paire : paires) {
        PhonetisationFlexion *autre = paire.second;
        std::vector<UniChaine> candidats;
        if (syllabee)
            candidats.assign(autre->phonetiquesSyllabees.begin(), autre->phonetiquesSyllabees.end());
        else
            candidats.push_back(autre->phonetique);
        for (UniChaine const &candidat : candidats) {
            // A transcription equal to the reference, which includes the reference itself when it
            // comes up among the pairs, has nothing to mark.
            if (k >= compteur && s != candidat) {
                bool const memeRegion = reference.first.PreteBitDeRegion() == paire.first.PreteBitDeRegion();
                ComparePhonemes_(s, candidat, memeRegion, reference.second->coloriages[s],
                                 autre->coloriages[candidat], premieresPositionsPhonemes, static_cast<int>(a),
                                 static_cast<int>(k), static_cast<int>(compteur));
            }
            // k counts candidates, so in the syllabified case it can advance several times for one
            // pair, while the counter advances once per pair.
            ++k;
        }
        ++compteur;
    }
}

// Compares each syllabified form with those after it, so two forms meet once and none meets
// itself. They belong to one pronunciation, hence the comparison within a region, and there is no
// row number to pass on.
void Phon::CompareVariantesSyllabees(PhonetisationFlexion &phonetisation, TablePhonemes &positions)
{
    nbk::ListeT<UniChaine> const &formes = phonetisation.phonetiquesSyllabees;
    for (uint64_t i = 0; i < formes.Taille(); ++i)
        for (uint64_t j = i + 1; j < formes.Taille(); ++j)
            ComparePhonemes_(formes[i], formes[j], true, phonetisation.coloriages[formes[i]],
                             phonetisation.coloriages[formes[j]], positions, -1, -1, -1);
}

// Prepares the bubble of a form: the pronunciations of the first two regions side by side, with
// their differences coloured. It also sets which kind of variation the form has, between the
// regions or within one.
void Phon::RemplisVariantes(XMLGenerateurDefinitionsImpl::Morphologie &morpho,
                            XMLGenerateurDefinitionsImpl::Phonetisation const &phonetisation)
{
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitaire == nullptr || contexte == nullptr || utilitaire->DonneNbRegions() == 0)
        return;
    // A language of one region still lists its pronunciations in the bubble
    // of the form, with nothing to compare them to.
    bool const deuxRegions = utilitaire->DonneNbRegions() >= 2;
    dicophono::RegionPhonetique const r0 = utilitaire->DonneRegion(0);
    dicophono::RegionPhonetique const r1 = deuxRegions ? utilitaire->DonneRegion(1) : r0;
    UniChaine const forme = morpho.forme;
    // The pronunciations heard everywhere belong to each region's list: a form
    // said alike in both regions shows the same list twice.
    auto selection = [&](dicophono::RegionPhonetique const &r) {
        std::list<PhonetisationFlexion> l = Selection(phonetisation, r, forme);
        // The lists of the two regions are compared entry by entry further on, so they need the
        // same order. The sort is stable: between equal entries, those heard everywhere stay
        // ahead.
        l.sort([](PhonetisationFlexion const &x, PhonetisationFlexion const &y) {
            if (x.drapeauConvertisseur3 != y.drapeauConvertisseur3)
                return x.drapeauConvertisseur3 < y.drapeauConvertisseur3;
            return x.formeEcrite < y.formeEcrite;
        });
        return std::vector<PhonetisationFlexion>(l.begin(), l.end());
    };
    std::vector<PhonetisationFlexion> const l0 = selection(r0);
    std::vector<PhonetisationFlexion> const l1 = deuxRegions ? selection(r1) : l0;
    // Returns before anything is written to the form. Past this point both lists have an entry,
    // which the padding below needs in order to repeat the last one.
    if (l0.empty() || l1.empty())
        return;
    // Lists of unequal length differ without a closer look; otherwise one transcription that is
    // not the same at the same place is enough.
    bool differe = l0.size() != l1.size();
    for (std::size_t i = 0; !differe && i < l0.size(); ++i)
        differe = l0[i].phonetique != l1[i].phonetique;
    if (differe)
        morpho.aVariantesRegionales = true;
    else if (std::any_of(l0.begin(), l0.end(),
                         [](PhonetisationFlexion const &p) { return p.phonetiquesSyllabees.Taille() > 1; }))
        morpho.aVariantesDansRegion = true;
    XMLGenerateurDefinitionsImpl::VarianteRegionalePhon &variantes = morpho.variantesRegionales;
    variantes.texteExemple = morpho.forme;
    nbk::ListeT<PhonetisationFlexion> &e = variantes.phonetisationsParRegion[r0];
    for (PhonetisationFlexion const &p : l0)
        e.Ajoute(p);
    // With one region the two lists are the same, so all that is left to compare are the
    // syllabified forms of each pronunciation.
    if (!deuxRegions) {
        for (uint64_t g = 0; g < e.Taille(); ++g)
            CompareVariantesSyllabees(e[g], variantes.phonemesSyllabes);
        return;
    }
    nbk::ListeT<PhonetisationFlexion> &f = variantes.phonetisationsParRegion[r1];
    for (PhonetisationFlexion const &p : l1)
        f.Ajoute(p);
    // The rows of the two regions line up: the shorter list repeats its last
    // pronunciation.
    while (e.Taille() < f.Taille())
        e.Ajoute(PhonetisationFlexion(e[e.Taille() - 1]));
    while (f.Taille() < e.Taille())
        f.Ajoute(PhonetisationFlexion(f[f.Taille() - 1]));
    if (!(differe || l0.front().phonetiquesSyllabees.Taille() > 1 || l1.front().phonetiquesSyllabees.Taille() > 1))
        return;
    for (uint64_t g = 0; g < e.Taille(); ++g) {
        if (differe) {
            // Both regions are passed as one region here, so these differences get the estColorie
            // mark, the same as between syllabified forms.
            ComparePhonemes_(e[g].phonetique, f[g].phonetique, true, e[g].coloriages[e[g].phonetique],
                             f[g].coloriages[f[g].phonetique], variantes.phonemesVariantes, -1, -1, -1);
            variantes.phonemesSyllabes = variantes.phonemesVariantes;
            for (UniChaine const &se : e[g].phonetiquesSyllabees)
                for (UniChaine const &sf : f[g].phonetiquesSyllabees)
                    ComparePhonemes_(se, sf, true, e[g].coloriages[se], f[g].coloriages[sf],
                                     variantes.phonemesSyllabes, -1, -1, -1);
        }
        CompareVariantesSyllabees(e[g], variantes.phonemesSyllabes);
    }
    // The loop above compared the syllabified forms of the first region's entries among
    // themselves; this one does it for the second region.
    for (uint64_t i = 0; i < f.Taille(); ++i)
        CompareVariantesSyllabees(f[i], variantes.phonemesSyllabes);
}

// ---- The pronunciations of the whole article ----

void Phon::InitStructure(uint32_t n)
{
    nbMorphos = n;
    phonetisationsParRegion.Vide();
    legendesParRegion.Vide();
    phonetisationsParMorpho.Vide();
    uint64_t const nbRegions = utilitaire ? utilitaire->DonneNbRegions() : 0;
    for (uint64_t i = 0; i < nbRegions; ++i) {
        phonetisationsParRegion.Ajoute(TableVariantes());
        legendesParRegion.Ajoute(nbk::ListeT<UniChaine>());
    }
    for (uint32_t m = 0; m < n; ++m)
        phonetisationsParMorpho.Ajoute(XMLGenerateurDefinitionsImpl::Phonetisation());
}

// The number of a region starts at 1 and its table at 0. A region whose number falls outside the
// tables has none, and the callers skip it on null.
Phon::TableVariantes *Phon::TablePourRegion(dicophono::RegionPhonetique const &region)
{
    int const no = region.PreteBitDeRegion();
    if (no < 1 || static_cast<uint64_t>(no) > phonetisationsParRegion.Taille())
        return nullptr;
    return &phonetisationsParRegion[static_cast<uint64_t>(no - 1)];
}

// Gives the entries in the order of the legend: by the morphology number of their first example,
// those without an example last. The pointers lead into the table, so they hold as long as its
// entries are not added to or removed.
std::vector<Phon::PhonetisationFlexion *>
Phon::EntreesEnOrdreLegende(nbk::TableTriee<UniChaine, PhonetisationFlexion> &t)
{
    std::vector<PhonetisationFlexion *> entrees;
    for (auto &[cle, f] : t)
        entrees.push_back(&f);
    // Stable, so that entries with the same number, or with no example, keep the order of their
    // transcriptions and the rows come out the same each time.
    std::stable_sort(entrees.begin(), entrees.end(), [](PhonetisationFlexion const *x, PhonetisationFlexion const *y) {
        if (x->valeursConvertisseur.EstVide())
            return false;
        if (y->valeursConvertisseur.EstVide())
            return true;
        return x->valeursConvertisseur[0].second < y->valeursConvertisseur[0].second;
    });
    return entrees;
}

// The entries are shared with the generator: what a caller writes to them shows in the article.
Phon::Lexies Phon::DonneListeLexiesPourUneMorpho(uint32_t m) const
{
    Lexies lexies;
    if (generateur == nullptr)
        return lexies;
    for (std::shared_ptr<XMLGenerateurDefinitionsImpl::Morphologie> const &x : generateur->morphologie.DonneListe())
        if (x && x->NoType() == m)
            lexies.push_back(x);
    return lexies;
}

// The phonetisations of the written form in the region, those heard everywhere
// (the neutral region's) first.
std::list<Phon::PhonetisationFlexion> Phon::Selection(XMLGenerateurDefinitionsImpl::Phonetisation const &p,
                                                      dicophono::RegionPhonetique const &region,
                                                      UniChaine const &forme) const
{
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitaire == nullptr || contexte == nullptr)
        return {};
    dicophono::RegionPhonetique const &neutre = utilitaire->DonneRegionNeutre();
    std::list<PhonetisationFlexion> l;
    // For the neutral region itself the first list is skipped, as its pronunciations would
    // otherwise come twice.
    if (region != neutre)
        l = p.DonnePhonetisationsPourRegion(neutre, false, utilitaire, forme, *contexte);
    l.splice(l.end(), p.DonnePhonetisationsPourRegion(region, false, utilitaire, forme, *contexte));
    return l;
}

// The neutral region is left out because Selection already puts its pronunciations among those of
// the others. The order follows the user's setting when there is a context, and the utility's own
// order otherwise.
std::vector<dicophono::RegionPhonetique> Phon::RegionsHorsNeutre() const
{
    std::vector<dicophono::RegionPhonetique> regions;
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitaire == nullptr)
        return regions;
    for (uint64_t i = 0; i < utilitaire->DonneNbRegions(); ++i)
        if (utilitaire->DonneRegion(i) != utilitaire->DonneRegionNeutre())
            regions.push_back(utilitaire->DonneRegion(i));
    if (contexte && utilitaire->ListeRegionsEnOrdreDecroissant(*contexte))
        std::sort(regions.begin(), regions.end(),
                  [](dicophono::RegionPhonetique const &a, dicophono::RegionPhonetique const &b) { return b < a; });
    return regions;
}

void Phon::RemplisPhonoPourUneMorpho()
{
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitaire == nullptr || contexte == nullptr)
        return;
    uint64_t const nbRegions = utilitaire->DonneNbRegions();
    dicophono::RegionPhonetique const &neutre = utilitaire->DonneRegionNeutre();
    // Each morphology goes with the phonetisation of the same number, which is why
    // phonetisationsParMorpho must have been sized by InitStructure for nbMorphos.
    for (uint32_t m = 0; m < nbMorphos; ++m) {
        XMLGenerateurDefinitionsImpl::Phonetisation const &p = phonetisationsParMorpho[m];
        for (std::shared_ptr<XMLGenerateurDefinitionsImpl::Morphologie> const &x : DonneListeLexiesPourUneMorpho(m)) {
            UniChaine const forme = x->forme;
            for (uint64_t j = 0; j < nbRegions; ++j) {
                dicophono::RegionPhonetique const &r = utilitaire->DonneRegion(j);
                if (r == neutre)
                    continue;
                // The pronunciations heard everywhere are listed once, with the
                // last region but one, or with the only region of a language
                // that has one.
                std::list<PhonetisationFlexion> l;
                // With three regions this holds for j = 1 and with two for j = 0. The second test
                // is needed for a single region, where j + 2 can never equal 1.
                if (j + 2 == nbRegions || nbRegions == 1)
                    l = p.DonnePhonetisationsPourRegion(neutre, false, utilitaire, forme, *contexte);
                l.splice(l.end(), p.DonnePhonetisationsPourRegion(r, false, utilitaire, forme, *contexte));
                for (PhonetisationFlexion &f : l)
                    x->phonetisations.Ajoute(std::move(f));
            }
            RemplisVariantes(*x, p);
            // The legends of the form's pronunciations and of its variants are
            // the generator's, from what was just filled.
            generateur->RemplisLegendesPhonemes(*x);
        }
    }
}

// Calls the given function for each region that has a table, telling it whether the region is the
// user's. Without the tools or a context it is not called at all.
void Phon::PourChaqueTableDeRegion(
    std::function<void(dicophono::RegionPhonetique const &, TableVariantes &, bool)> const &traite)
{
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitaire == nullptr || contexte == nullptr)
        return;
    dicophono::RegionPhonetique const &utilisateur = utilitaire->DonneRegionUtilisateur(*contexte);
    for (uint64_t i = 0; i < utilitaire->DonneNbRegions(); ++i) {
        dicophono::RegionPhonetique const &r = utilitaire->DonneRegion(i);
        if (TableVariantes *t = TablePourRegion(r))
            traite(r, *t, r == utilisateur);
    }
}

// Lists the distinct transcriptions of each region by variant. The first entry met for a
// transcription is kept, so two forms pronounced alike share one line; their written forms are
// added by RemplisPhonetiqueMesExemplesMorphos, which has to run afterwards.
void Phon::RemplisPhonetiquePhonetisationsUniques(bool avecMorphos)
{
    PourChaqueTableDeRegion([&](dicophono::RegionPhonetique const &r, TableVariantes &table, bool deLUtilisateur) {
        TableVariantes *t = &table;
        std::list<PhonetisationFlexion> l;
        if (avecMorphos) {
            for (uint32_t m = 0; m < nbMorphos; ++m)
                for (auto const &x : DonneListeLexiesPourUneMorpho(m))
                    l.splice(l.end(), Selection(phonetisationsParMorpho[m], r, x->forme));
        } else if (mot != nullptr) {
            l = Selection(phonetisationMot, r, mot->ChaineMotSansAffixes());
        }
        for (PhonetisationFlexion const &f : l) {
            auto &parTranscription = (*t)[f.drapeauConvertisseur3];
            if (!parTranscription.Contient(f.phonetique))
                parTranscription[f.phonetique] = f;
        }
        // Naming the key is enough to create it: the user's region then has a variant 0, possibly
        // empty, even if its pronunciations all have other indexes.
        if (deLUtilisateur && !l.empty())
            (*t)[0];
    });
}

// Attaches to each transcription the written forms it is an example of, with the number of their
// morphology. That number later gives the order of the rows, the first label gives the legend.
void Phon::RemplisPhonetiqueMesExemplesMorphos(bool avecMorphos)
{
    PourChaqueTableDeRegion([&](dicophono::RegionPhonetique const &r, TableVariantes &table, bool deLUtilisateur) {
        TableVariantes *t = &table;
        if (avecMorphos) {
            for (uint32_t m = 0; m < nbMorphos; ++m)
                for (auto const &x : DonneListeLexiesPourUneMorpho(m))
                    for (PhonetisationFlexion const &f : Selection(phonetisationsParMorpho[m], r, x->forme)) {
                        // With morphologies the entry is looked up without being created: a
                        // transcription that the previous step did not list gets no example and no
                        // line.
                        auto *parTranscription = t->DonneValeur(f.drapeauConvertisseur3);
                        PhonetisationFlexion *e = parTranscription ? parTranscription->DonneValeur(f.phonetique)
                                                                   : nullptr;
                        if (e == nullptr)
                            continue;
                        e->valeursConvertisseur.Ajoute({x->forme, static_cast<int64_t>(m)});
                        if (e->phonetique.EstVide())
                            e->phonetique = f.phonetique;
                        if (deLUtilisateur)
                            (*t)[0];
                    }
        } else if (mot != nullptr) {
            UniChaine const vedette = mot->ChaineMotSansAffixes();
            for (PhonetisationFlexion const &f : Selection(phonetisationMot, r, vedette)) {
                // Without morphologies the entry is created if need be, and the headword is its
                // example, under the number 0.
                PhonetisationFlexion &e = (*t)[f.drapeauConvertisseur3][f.phonetique];
                e.valeursConvertisseur.Ajoute({vedette, 0});
                if (e.phonetique.EstVide())
                    e.phonetique = f.phonetique;
            }
        }
    });
}

// Completes the other variants of a region from its first one. If the first has examples for
// morphologies 0, 1 and 2 and the second for 0 and 2, the first one's transcription for 1 is
// copied to the second, so that its row is not left blank.
void Phon::RemplisPhonetiqueExemplesMorphosVide()
{
    for (TableVariantes &t : phonetisationsParRegion) {
        if (t.Taille() < 2)
            continue;
        std::map<uint64_t, UniChaine> manquants;
        auto it = t.begin();
        auto &reference = it->second;
        // Starts from every morphology the first variant has, each with the transcription that
        // serves it; those the next variant covers are then struck out.
        for (auto const &[cle, f] : reference)
            for (auto const &[libelle, n] : f.valeursConvertisseur)
                manquants[static_cast<uint64_t>(n)] = cle;
        for (++it; it != t.end(); ++it) {
            for (auto const &[cle, f] : it->second)
                for (auto const &[libelle, n] : f.valeursConvertisseur)
                    manquants.erase(static_cast<uint64_t>(n));
            for (auto const &[n, cle] : manquants)
                it->second[cle] = reference[cle];
        }
    }
}

// Collects the regions for which the article has pronunciations. The set removes repeats between
// morphologies.
void Phon::RemplisPhonetiqueMesVariantes(bool avecMorphos)
{
    if (utilitaire == nullptr)
        return;
    std::set<dicophono::RegionPhonetique> regions;
    auto ajoute = [&](XMLGenerateurDefinitionsImpl::Phonetisation const &p) {
        std::set<dicophono::RegionPhonetique> siennes;
        for (PhonetisationFlexion const &f : p.phonetisations) {
            dicophono::RegionPhonetique r;
            if (utilitaire->DonneRegionPourNom(nbk::ChaineN(f.codeRegion.Texte()), r))
                siennes.insert(r);
        }
        // Heard everywhere only: no region of its own.
        if (siennes.size() == 1 && *siennes.begin() == utilitaire->DonneRegionNeutre())
            return;
        regions.insert(siennes.begin(), siennes.end());
    };
    if (avecMorphos) {
        for (XMLGenerateurDefinitionsImpl::Phonetisation const &p : phonetisationsParMorpho)
            ajoute(p);
    } else {
        ajoute(phonetisationMot);
    }
    for (dicophono::RegionPhonetique const &r : regions)
        regionsVariantes.Ajoute(r);
    ContextePerso const *contexte = DonneContextePerso();
    if (contexte && utilitaire->ListeRegionsEnOrdreDecroissant(*contexte))
        std::sort(regionsVariantes.begin(), regionsVariantes.end(),
                  [](dicophono::RegionPhonetique const &a, dicophono::RegionPhonetique const &b) { return b < a; });
}

// Builds each region's legend from the written forms of its variant 0, and keeps as reference the
// region whose legend is longest. The two steps after it take their number of rows from there.
void Phon::RemplisPhonetiqueFlexionsPourLegende()
{
    if (utilitaire == nullptr)
        return;
    uint64_t plusLongue = 0;
    for (uint64_t i = 0; i < utilitaire->DonneNbRegions(); ++i) {
        dicophono::RegionPhonetique const &r = utilitaire->DonneRegion(i);
        TableVariantes *t = TablePourRegion(r);
        if (t == nullptr)
            continue;
        nbk::ListeT<UniChaine> legende;
        for (PhonetisationFlexion const *f : EntreesEnOrdreLegende((*t)[0]))
            if (!f->valeursConvertisseur.EstVide())
                legende.Ajoute(f->valeursConvertisseur[0].first);
        // On equal lengths the later region wins: with lengths 2, 3 and 3 the third is kept. The
        // first region with a table is taken even if its legend is empty.
        if (legende.Taille() >= plusLongue) {
            plusLongue = legende.Taille();
            regionLegende = r;
        }
        legendesParRegion[static_cast<uint64_t>(r.PreteBitDeRegion() - 1)] = std::move(legende);
    }
}

// Brings each table that has entries up to the length of the reference legend by repeating its
// first entry. Empty tables stay empty: there is nothing to repeat.
void Phon::RemplisPhonetiqueFlexionsRegionPourLegende()
{
    int const no = regionLegende.PreteBitDeRegion();
    if (no < 1 || static_cast<uint64_t>(no) > legendesParRegion.Taille())
        return;
    uint64_t const l = legendesParRegion[static_cast<uint64_t>(no - 1)].Taille();
    for (TableVariantes &t : phonetisationsParRegion)
        for (auto &[variante, parTranscription] : t) {
            uint64_t const n = parTranscription.Taille();
            if (n == 0 || n >= l)
                continue;
            // Copied by value, because the loop adds entries to the same table and must not depend
            // on a pointer taken before.
            PhonetisationFlexion const premiere = *EntreesEnOrdreLegende(parTranscription).front();
            // With a legend of 5 and 3 entries, two copies are added under the keys "2" and "1";
            // the number as key keeps them from overwriting one another. The flag on each copy
            // tells it from a real pronunciation.
            for (uint64_t k = l - n; k >= 1; --k) {
                PhonetisationFlexion &copie = parTranscription[UniChaine::DepuisNombre(k, 10, 0, false, false)];
                copie = premiere;
                copie.drapeauConvertisseur1 = 1;
            }
        }
}

// Compares, row by row, the pronunciations that stand side by side in the article. Two variants of
// one region give two pairs of that region, so their differences are marked as internal; those
// between two regions are marked as regional.
void Phon::RemplisPhonetiqueColoriagePhonemes()
{
    std::vector<dicophono::RegionPhonetique> const regions = RegionsHorsNeutre();
    int const no = regionLegende.PreteBitDeRegion();
    if (no < 1 || static_cast<uint64_t>(no) > legendesParRegion.Taille())
        return;
    uint64_t const l = legendesParRegion[static_cast<uint64_t>(no - 1)].Taille();
    for (uint64_t d = 0; d < l; ++d) {
        nbk::ListeT<PaireRegion> paires;
        for (dicophono::RegionPhonetique const &r : regions) {
            TableVariantes *t = TablePourRegion(r);
            if (t == nullptr)
                continue;
            for (auto &[variante, parTranscription] : *t) {
                if (parTranscription.EstVide())
                    continue;
                std::vector<PhonetisationFlexion *> const entrees = EntreesEnOrdreLegende(parTranscription);
                // Every table was filled up to the legend's length; a shorter one
                // has no pronunciation for this row.
                if (d < entrees.size())
                    paires.Ajoute(PaireRegion(r, entrees[d]));
            }
        }
        // Plain and syllabified transcriptions have separate counters, and both start again at
        // each row, as the order of comparison is specific to the row's pairs.
        uint32_t compteurTranscriptions = 0;
        uint32_t compteurSyllabes = 0;
        for (PaireRegion const &p : paires) {
            ComparePhonemes(false, p.second->phonetique, p, paires, compteurTranscriptions, static_cast<uint32_t>(d));
            std::vector<UniChaine> const formes(p.second->phonetiquesSyllabees.begin(),
                                                p.second->phonetiquesSyllabees.end());
            for (UniChaine const &s : formes)
                ComparePhonemes(true, s, p, paires, compteurSyllabes, static_cast<uint32_t>(d));
        }
        bool regional = false;
        for (PaireRegion const &p : paires) {
            // A position counts as regional if it differs between regions and not within one as
            // well. One such position in one row is enough to set the flag for the article.
            for (auto const &[position, marque] : p.second->coloriages[p.second->phonetique])
                if (marque.differeEntreRegions && !marque.estColorie) {
                    regional = true;
                    break;
                }
            if (regional)
                break;
        }
        aVariationRegionale = aVariationRegionale || regional;
    }
}

// Runs the steps in the order in which they feed each other: distinct transcriptions, examples,
// completed variants, legends, padding, then colouring. Examples need the transcriptions, legends
// need the examples, and colouring needs the reference length and the padded tables.
void Phon::TraiteDonneesPhonetiques()
{
    ContextePerso const *contexte = DonneContextePerso();
    if (aPhonetique && utilitaire != nullptr && contexte != nullptr) {
        RemplisPhonoPourUneMorpho();
        RemplisPhonetiquePhonetisationsUniques(contientMorpho);
        RemplisPhonetiqueMesVariantes(contientMorpho);
        RemplisPhonetiqueMesExemplesMorphos(contientMorpho);
        RemplisPhonetiqueExemplesMorphosVide();
        RemplisPhonetiqueFlexionsPourLegende();
        RemplisPhonetiqueFlexionsRegionPourLegende();
        RemplisPhonetiqueColoriagePhonemes();
        TableVariantes *t = TablePourRegion(utilitaire->DonneRegionUtilisateur(*contexte));
        if (t != nullptr) {
            // The tables are looked at inside, because a variant 0 may have been created empty: a
            // table with keys can still hold no transcription.
            bool vide = true;
            for (auto const &[variante, parTranscription] : *t)
                vide = vide && parTranscription.EstVide();
            if (vide) {
                // Without a transcription for the user's own region the article is treated as
                // having no pronunciation, even if other regions have some, and the case is
                // reported with the word's category, or 0 without a word.
                aPhonetique = false;
                utilitaire->SignaleAucuneTranscriptionDansRegion(mot ? static_cast<unsigned>(mot->NoCateg()) : 0);
            }
        }
    }
}
