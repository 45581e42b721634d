// The pronunciations of the definitions article: the phonetisations of the
// inflections from the phonetic index, the two-region variants of a form, and
// the colouring of the phonemes in which transcriptions differ.

#include <algorithm>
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

UniChaine SansApostropheTypographique(UniChaine t)
{
    t.NormaliseApostrophe(u'\'');
    return t;
}

} // namespace

void Phon::MetsConvertisseur(std::unique_ptr<dicophono::ConvertisseurPhonetique> c)
{
    convertisseur = std::move(c);
}

ContextePerso const *Phon::DonneContextePerso() const
{
    return generateur ? generateur->DonneContextePerso() : nullptr;
}

bool Phon::EstPhoneme(char16_t c) const
{
    if (!convertisseur)
        return false;
    std::shared_ptr<dicophono::InfoPhoneme> description;
    return convertisseur->DonneInfoSymbole(c, description);
}

void Phon::ChargePhonetisations(uint32_t noMot)
{
    ContextePerso const *contexte = DonneContextePerso();
    aPhonetique = false;
    if (utilitaire == nullptr || contexte == nullptr)
        return;
    if (!convertisseur)
        utilitaire->CreeConvertisseur(convertisseur, *contexte);
    phonetisations.Vide();
    if (index == nullptr || mot == nullptr)
        return;
    index->PhonetisationsPourNoMot(*contexte, noMot, phonetisations, false, utilitaire->DonneSyllabation(),
                                   kOptionAffichage);
    UniChaine const vedette = SansApostropheTypographique(mot->ChaineMotSansAffixes()).Minusculise();
    for (Phonetisation const &r : phonetisations) {
        UniChaine const forme(r.formeEcrite);
        if (forme.EstVide() || SansApostropheTypographique(forme).Minusculise() == vedette) {
            aPhonetique = true;
            break;
        }
    }
}

void Phon::RemplisPhonoFlexion(std::list<PhonetisationFlexion> &liste, uint8_t noFlexion, bool seul, bool toutes)
{
    if (!liste.empty())
        return;
    eLangue const langue = mot ? mot->DonneLangue() : eLangue::Invalide;
    dicophono::Syllabation const *syllabation = utilitaire ? utilitaire->DonneSyllabation() : nullptr;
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
            if (f.phonetiquesSyllabees.Taille() > 1) {
                nbk::ListeT<nbk::ChaineN> cibles;
                syllabation->PhonetiqueSyllabee(syllabation->DonnePrononciationCible(r.phonetiqueSansOption), cibles);
                // Without a syllabified target pronunciation there is no preferred
                // form: the forms stay in the syllabation's order.
                if (!cibles.EstVide()) {
                    UniChaine const prefere(cibles[0]);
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
        if (f.phonetiquesSyllabees.EstVide())
            f.phonetiquesSyllabees.Ajoute(f.phonetique);
        f.codeRegion = UniChaine(r.region);
        f.texteConvertisseur = UniChaine(r.complement);
        f.formeEcrite = SansApostropheTypographique(UniChaine(r.formeEcrite));
        f.drapeauConvertisseur3 = r.indiceVariante;
        f.nomFichierAudio = UniChaine(r.fichierAudio);
        // The comparative and superlative of an English adjective are written
        // with the adjective alone.
        if (langue == eLangue::Anglais) {
            if (f.formeEcrite.CommencePar(UniChaine(u"most ")) || f.formeEcrite.CommencePar(UniChaine(u"more ")))
                f.formeEcrite = f.formeEcrite.SousChaine(5);
        }
        liste.push_back(std::move(f));
    }
}

void Phon::ComparePhonemes_(UniChaine const &a, UniChaine const &b, bool memeRegion, ColoriagesChaine &coloriagesA,
                            ColoriagesChaine &coloriagesB, TablePhonemes &positions, int pa, int pb, int pc)
{
    dtl::Diff<char16_t, std::u16string> diff(a.Texte(), b.Texte());
    diff.compose();
    auto marque = [&](ColoriagesChaine &coloriages, uint64_t p, char16_t c, int facteur) {
        if (!coloriages.Contient(p)) {
            if (!premieresPositionsPhonemes.Contient(c)) {
                XMLGenerateurDefinitionsImpl::PositionPhoneme &pos = positions[c];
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
        if (memeRegion)
            m.estColorie = 1;
        else
            m.differeEntreRegions = 1;
    };
    uint64_t p = 0;
    uint64_t o = 0;
    for (auto const &[c, info] : diff.getSes().getSequence()) {
        switch (info.type) {
        case dtl::SES_COMMON:
            ++p;
            ++o;
            break;
        case dtl::SES_ADD:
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
            if (k >= compteur && s != candidat) {
                bool const memeRegion = reference.first.PreteBitDeRegion() == paire.first.PreteBitDeRegion();
                ComparePhonemes_(s, candidat, memeRegion, reference.second->coloriages[s],
                                 autre->coloriages[candidat], premieresPositionsPhonemes, static_cast<int>(a),
                                 static_cast<int>(k), static_cast<int>(compteur));
            }
            ++k;
        }
        ++compteur;
    }
}

void Phon::CompareVariantesSyllabees(PhonetisationFlexion &phonetisation, TablePhonemes &positions)
{
    nbk::ListeT<UniChaine> const &formes = phonetisation.phonetiquesSyllabees;
    for (uint64_t i = 0; i < formes.Taille(); ++i)
        for (uint64_t j = i + 1; j < formes.Taille(); ++j)
            ComparePhonemes_(formes[i], formes[j], true, phonetisation.coloriages[formes[i]],
                             phonetisation.coloriages[formes[j]], positions, -1, -1, -1);
}

void Phon::RemplisVariantes(XMLGenerateurDefinitionsImpl::Morphologie &morpho,
                            XMLGenerateurDefinitionsImpl::Phonetisation const &phonetisation)
{
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitaire == nullptr || contexte == nullptr || utilitaire->DonneNbRegions() < 2)
        return;
    dicophono::RegionPhonetique const r0 = utilitaire->DonneRegion(0);
    dicophono::RegionPhonetique const r1 = utilitaire->DonneRegion(1);
    UniChaine const forme = morpho.forme;
    auto selection = [&](dicophono::RegionPhonetique const &r) {
        std::list<PhonetisationFlexion> l = phonetisation.DonnePhonetisationsPourRegion(r, true, utilitaire, forme,
                                                                                        *contexte);
        l.sort([](PhonetisationFlexion const &x, PhonetisationFlexion const &y) {
            if (x.drapeauConvertisseur3 != y.drapeauConvertisseur3)
                return x.drapeauConvertisseur3 < y.drapeauConvertisseur3;
            return x.formeEcrite < y.formeEcrite;
        });
        return std::vector<PhonetisationFlexion>(l.begin(), l.end());
    };
    std::vector<PhonetisationFlexion> const l0 = selection(r0);
    std::vector<PhonetisationFlexion> const l1 = selection(r1);
    if (l0.empty() || l1.empty())
        return;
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
    for (uint64_t i = 0; i < f.Taille(); ++i)
        CompareVariantesSyllabees(f[i], variantes.phonemesSyllabes);
}
