// The value counts of the dynamic filters: for each filter, the values the result
// lines have and how many lines have each, counted over the lines that the other
// filters let through; the total of displayed lines; and the filter values the
// page state carries in the display options.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/search/PrechargeMotRA.h"
#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

namespace {

nbk::ChaineN const kDecompteVrai(u"vrai", TagStatique{});
nbk::ChaineN const kDecompteFaux(u"faux", TagStatique{});

nbk::ChaineN DecompteDecimal(uint64_t n)
{
    return nbk::ChaineN::DepuisNombre(n, 10, 0, false, false);
}

// How a filter counts a line's words.
enum class RegleDecompte {
    Aucune,          // only the number of lines
    UneFoisParLigne, // the first word of the line that the other filters pass
    ParValeur,       // each distinct value once per line
};

RegleDecompte RegleDecomptePour(unsigned int n)
{
    switch (n) {
    case 7: case kCritereRAPaysOrigine: case kCritereRALangueEncyclopedique: case kCritereRAMonnaie:
        return RegleDecompte::ParValeur;
    case 2: case 4: case 6: case 8: case 11: case 12: case 13: case 14: case 19: case 20:
    case kCritereRATypeTraduction: case kCritereRAContextes: case kCritereRASuperficie: case kCritereRAPopulation:
    case kCritereRAContient: case kCritereRANomsPropres: case kCritereRAAnagramme: case kCritereRAHomographes:
    case kCritereRAVariantesRimes: case kCritereRARimes: case kCritereRANonAlpha: case kCritereRAFormesCanoniques:
        return RegleDecompte::UneFoisParLigne;
    default:
        return RegleDecompte::Aucune;
    }
}

// One value met: +1 on its label, its identifier kept unless the label has one.
void CompteValeur(FiltrePourUnCritere &f, nbk::ChaineN const &etiquette, nbk::ChaineN const &ident)
{
    ++f.decomptes.TrouveOuInsere(etiquette, int32_t{0});
    if (!f.identsValeurs.Contient(etiquette))
        f.identsValeurs.Insere(etiquette, ident);
}

void CompteValeurEtCle(FiltrePourUnCritere &f, nbk::ChaineN const &etiquette, nbk::ChaineN const &ident)
{
    CompteValeur(f, etiquette, ident);
    ++f.clesTri.TrouveOuInsere(etiquette, uint32_t{0});
}

void CompteValeurCleEntiere(FiltrePourUnCritere &f, nbk::ChaineN const &etiquette, nbk::ChaineN const &ident)
{
    CompteValeur(f, etiquette, ident);
    f.clesTri.InsereOuRemplace(etiquette, static_cast<uint32_t>(ident.DonneEntier()));
}

// A key for each known identifier; the others after them, in the order met.
void ClesParIdent(FiltrePourUnCritere &f, std::initializer_list<char16_t const *> ordre)
{
    for (auto const &[etiquette, ident] : f.identsValeurs) {
        uint32_t cle = 0;
        bool connu = false;
        for (char16_t const *id : ordre) {
            if (ident == id) {
                connu = true;
                break;
            }
            ++cle;
        }
        if (!connu)
            cle = 4 + static_cast<uint32_t>(f.clesTri.Taille());
        f.clesTri.InsereOuRemplace(etiquette, cle);
    }
}

// Labels "5 lettres", "2 syllabes": made once per number in a count.
class EtiquettesNombre {
public:
    EtiquettesNombre(ContextePerso const &contexte, ChaineLocalisablePluriel texte)
        : contexte_(contexte), texte_(texte)
    {
    }
    nbk::ChaineN const &Pour(uint64_t n)
    {
        // Words have few letters and syllables: those numbers by position.
        if (n < kPetits) {
            if (!connus_[n]) {
                petits_[n] = Fais(n);
                connus_[n] = true;
            }
            return petits_[n];
        }
        bool existait = false;
        auto &etiquette = cache_.TrouveOuInsere(n, nbk::ChaineN(), &existait);
        if (!existait)
            etiquette = Fais(n);
        return etiquette;
    }

private:
    static constexpr uint64_t kPetits = 64;
    nbk::ChaineN Fais(uint64_t n) const
    {
        nbk::ChaineN const unite = Localiser(contexte_, texte_, n);
        return DecompteDecimal(n) + nbk::ChaineN(u"\u00A0") + unite;
    }

    ContextePerso const &contexte_;
    ChaineLocalisablePluriel texte_;
    std::array<nbk::ChaineN, kPetits> petits_;
    std::array<bool, kPetits> connus_{};
    nbk::TableTriee<uint64_t, nbk::ChaineN> cache_;
};

// The entries a count last touched for the values of one filter, found again by a
// number and the label without walking the tables: most filters have a handful
// of values met over and over. Table nodes stay put while a count runs.
class EntreesVues {
public:
    struct Entree {
        int64_t numero;
        nbk::ChaineN const *etiquette;
        int32_t *decompte;
        uint32_t *cle;
    };
    Entree *Trouve(int64_t numero, nbk::ChaineN const &etiquette)
    {
        for (auto &e : entrees_)
            if (e.numero == numero && *e.etiquette == etiquette)
                return &e;
        return nullptr;
    }
    // By the number alone, for values whose label is the number written out.
    Entree *TrouveNumero(int64_t numero)
    {
        for (auto &e : entrees_)
            if (e.numero == numero)
                return &e;
        return nullptr;
    }
    void Retiens(FiltrePourUnCritere &f, int64_t numero, nbk::ChaineN const &etiquette)
    {
        if (entrees_.size() >= 16)
            return;
        auto const it = f.decomptes.Trouve(etiquette);
        if (it == f.decomptes.end())
            return;
        entrees_.push_back({numero, &it->first, &it->second, f.clesTri.DonneValeur(etiquette)});
    }
    void Vide() { entrees_.clear(); }

private:
    std::vector<Entree> entrees_;
};

} // namespace

void ResultatsRechercheAvanceePriveeGenerique::RemplisDecompteDesFiltres()
{
    ContextePerso const &contexte = DonneContextePerso();

    // The filters in increasing number, each with the bits a word needs from the
    // other filters to count for it.
    struct FiltreADecompter {
        unsigned int n;
        FiltrePourUnCritere *filtre;
        RegleDecompte regle;
        uint32_t bitsAutres;
        // Some other filter has no bit: no word passes the others.
        bool autreSansBit;
    };
    std::vector<FiltreADecompter> aDecompter;
    aDecompter.reserve(commun->filtres.Taille());
    std::vector<uint32_t> bitsRequis;
    std::vector<bool> sansBit;
    for (auto &[n, filtre] : commun->filtres) {
        filtre.decomptes = {};
        filtre.nbGroupes = 0;
        // The keys follow this count alone: kept from earlier counts, the keys
        // that grow by one would order the column by old counts after a change.
        filtre.clesTri = {};
        auto const *bit = bitsValiditay.bits.DonneValeur(n);
        // Validation fails a word only on a value that tests something. A filter
        // that holds none back (no value, or a criterion no word fills) asks no bit
        // of the words; one that does but has no bit lets no word count elsewhere.
        bool const retient = !filtre.valeurCourante.EstVide() && !FiltreAUnBit(n);
        bool const neRetientRien = !filtre.valeurCourante.EstVide() && FiltreAUnBit(n);
        bitsRequis.push_back(bit == nullptr || neRetientRien ? 0u : uint32_t(1) << (*bit % 32u));
        sansBit.push_back(bit == nullptr && retient);
        aDecompter.push_back({n, &filtre, RegleDecomptePour(n), 0, false});
    }
    std::size_t const nbFiltres = aDecompter.size();
    for (std::size_t i = 0; i < nbFiltres; ++i) {
        uint32_t autres = 0;
        bool manque = false;
        for (std::size_t j = 0; j < nbFiltres; ++j)
            if (j != i) {
                autres |= bitsRequis[j];
                manque = manque || sansBit[j];
            }
        aDecompter[i].bitsAutres = autres;
        aDecompter[i].autreSansBit = manque;
    }

    EtiquettesNombre lettres(contexte,
                             ChaineLocalisablePluriel("lettre", "lettres",
                                                      "valeur possible du filtre 'Nombre de lettres'. Ex.: 5 lettres",
                                                      "Ling"));
    EtiquettesNombre syllabes(contexte, ChaineLocalisablePluriel(
                                            "syllabe", "syllabes",
                                            "valeur possible du filtre 'Nombre de syllabes'. Ex.: 5 syllabes", "Ling"));
    // The label of each frequency class (1 to 6), made at its first word.
    std::array<nbk::ChaineN, 7> etiquettesFrequence;
    std::array<bool, 7> frequenceConnue{};
    nbk::ChaineN const varianteCourante = [this] {
        auto const *f = commun->filtres.DonneValeur(kCritereRAVariantesRimes);
        return f == nullptr ? nbk::ChaineN() : f->valeurCourante;
    }();

    // Every bit some filter asks of the words: a word that lacks two of them
    // passes no filter's others (each filter leaves out its own bit alone).
    uint32_t tousRequis = 0;
    for (uint32_t b : bitsRequis)
        tousRequis |= b;

    // Per-line bookkeeping, by filter index: the line that last counted for the
    // filter, the line whose set of values the filter last made, and the values
    // met (emptied at each line for the filters that count by value only).
    uint64_t ligneCourante = 0;
    std::vector<uint64_t> ligneComptee(nbFiltres, UINT64_MAX);
    std::vector<uint64_t> ligneEnsemble(nbFiltres, UINT64_MAX);
    std::vector<std::vector<nbk::ChaineN>> valeursVues(nbFiltres);
    std::vector<std::size_t> parValeur;
    for (std::size_t i = 0; i < nbFiltres; ++i)
        if (aDecompter[i].regle == RegleDecompte::ParValeur)
            parValeur.push_back(i);
    std::vector<EntreesVues> entreesVues(nbFiltres);
    auto dejaVue = [&](std::size_t i, nbk::ChaineN const &v) {
        for (auto const &x : valeursVues[i])
            if (x == v)
                return true;
        valeursVues[i].push_back(v);
        return false;
    };

    // A value already met in this count: its count (and, for the keys that grow
    // by one, its key) found again without the tables. Values known by their
    // label alone use the number -1.
    auto recompte = [&](std::size_t i, int64_t numero, nbk::ChaineN const &etiquette, bool plusUnCle) {
        auto *e = entreesVues[i].Trouve(numero, etiquette);
        if (e == nullptr)
            return false;
        ++*e->decompte;
        if (plusUnCle && e->cle != nullptr)
            ++*e->cle;
        return true;
    };

    auto compteMot = [&](std::size_t i, MotRechercheAvancee const &w) -> bool {
        FiltrePourUnCritere &f = *aDecompter[i].filtre;
        unsigned int const n = aDecompter[i].n;
        switch (aDecompter[i].regle) {
        case RegleDecompte::Aucune:
            return true;
        case RegleDecompte::UneFoisParLigne:
            if (ligneEnsemble[i] == ligneCourante)
                return false;
            ligneEnsemble[i] = ligneCourante;
            break;
        case RegleDecompte::ParValeur:
            ligneEnsemble[i] = ligneCourante;
            break;
        }
        switch (n) {
        case 2: {
            auto const &[numero, etiquette] = w.CategGrammaticale();
            if (auto *e = entreesVues[i].Trouve(numero, etiquette); e != nullptr && e->cle != nullptr) {
                ++*e->decompte;
                ++*e->cle;
                break;
            }
            CompteValeurEtCle(f, etiquette, nbk::ChaineN::DepuisNombre(static_cast<int64_t>(numero), 10, 0, false,
                                                                       false));
            entreesVues[i].Retiens(f, numero, etiquette);
            break;
        }
        case 4: case 11: case 19: case kCritereRATypeTraduction: case kCritereRAContextes: {
            auto const &liste = n == 4    ? w.Domaines()
                                : n == 11 ? w.NiveauxDeLangue()
                                : n == 19 ? w.LanguesOrigines()
                                : n == kCritereRATypeTraduction ? w.TypeTraduction()
                                                                : w.ContextesPositifNegatif();
            for (auto const &[id, etiquette] : liste) {
                if (recompte(i, -1, etiquette, true))
                    continue;
                CompteValeurEtCle(f, etiquette, id);
                entreesVues[i].Retiens(f, -1, etiquette);
            }
            break;
        }
        case 6: {
            uint64_t const nb = w.NombreDeLettres();
            nbk::ChaineN const &etiquette = lettres.Pour(nb);
            if (auto *e = entreesVues[i].Trouve(static_cast<int64_t>(nb), etiquette)) {
                ++*e->decompte;
                break;
            }
            CompteValeur(f, etiquette, DecompteDecimal(nb));
            if (!f.clesTri.Contient(etiquette))
                f.clesTri.Insere(etiquette, static_cast<uint32_t>(nb));
            entreesVues[i].Retiens(f, static_cast<int64_t>(nb), etiquette);
            break;
        }
        case 7: {
            // Once per distinct number in the line; the label stands for the
            // number, one label per number.
            unsigned int const nb = w.NbSyllabes();
            nbk::ChaineN const &etiquette = syllabes.Pour(nb);
            if (dejaVue(i, etiquette))
                return false;
            if (recompte(i, nb, etiquette, false))
                break;
            CompteValeur(f, etiquette, DecompteDecimal(nb));
            if (!f.clesTri.Contient(etiquette))
                f.clesTri.Insere(etiquette, nb);
            entreesVues[i].Retiens(f, nb, etiquette);
            break;
        }
        case 8: {
            unsigned int const rang = RangFrequenceRAPourFreq(w.Freq());
            auto &etiquette = etiquettesFrequence[rang % 7];
            if (!frequenceConnue[rang % 7]) {
                etiquette = Localiser(contexte, EtiquetteRangFrequenceRA(rang, false));
                frequenceConnue[rang % 7] = true;
            }
            if (auto *e = entreesVues[i].Trouve(rang, etiquette)) {
                ++*e->decompte;
                break;
            }
            CompteValeur(f, etiquette, DecompteDecimal(rang));
            f.clesTri.InsereOuRemplace(etiquette, rang);
            entreesVues[i].Retiens(f, rang, etiquette);
            break;
        }
        case 12: case 13: {
            auto const &[id, etiquette] = n == 12 ? w.Nombre() : w.Genre();
            if (recompte(i, -1, etiquette, false))
                break;
            CompteValeur(f, etiquette, id);
            entreesVues[i].Retiens(f, -1, etiquette);
            break;
        }
        case 14:
            for (auto const &[id, etiquette] : w.Rectifications()) {
                if (recompte(i, -1, etiquette, false))
                    continue;
                CompteValeur(f, etiquette, id);
                entreesVues[i].Retiens(f, -1, etiquette);
            }
            break;
        case 20: case kCritereRAContient: case kCritereRAAnagramme: {
            auto const &[id, etiquette] = n == 20                  ? w.InfoMotComposay()
                                          : n == kCritereRAContient ? w.InfoMotContient()
                                                                    : w.InfoAnagramme();
            // The key is the value of the identifier the label came with last.
            if (auto *e = entreesVues[i].Trouve(-1, etiquette); e != nullptr && e->cle != nullptr) {
                ++*e->decompte;
                *e->cle = static_cast<uint32_t>(id.DonneEntier());
                break;
            }
            CompteValeurCleEntiere(f, etiquette, id);
            entreesVues[i].Retiens(f, -1, etiquette);
            break;
        }
        case kCritereRAPaysOrigine: case kCritereRALangueEncyclopedique: case kCritereRAMonnaie: {
            auto const &liste = n == kCritereRAPaysOrigine            ? w.PaysOrigine()
                                : n == kCritereRALangueEncyclopedique ? w.LangueEncyclopedique()
                                                                      : w.Monnaie();
            bool nouvelle = liste.EstVide();
            for (auto const &[id, etiquette] : liste) {
                if (dejaVue(i, etiquette))
                    continue;
                nouvelle = true;
                if (recompte(i, -1, etiquette, false))
                    continue;
                CompteValeur(f, etiquette, id);
                // A word without a value is counted, never offered.
                if (etiquette.EstVide())
                    f.valeursExclues.Insere(etiquette);
                entreesVues[i].Retiens(f, -1, etiquette);
            }
            if (!nouvelle)
                return false;
            break;
        }
        case kCritereRASuperficie: case kCritereRAPopulation: {
            auto const &triplet = n == kCritereRASuperficie ? w.Superficie() : w.Population();
            if (recompte(i, -1, std::get<1>(triplet), false))
                break;
            CompteValeur(f, std::get<1>(triplet), std::get<0>(triplet));
            entreesVues[i].Retiens(f, -1, std::get<1>(triplet));
            break;
        }
        case kCritereRANomsPropres:
            // "vrai" shows every line, "faux" hides the proper nouns: each counts
            // the lines it would show.
            CompteValeur(f, kDecompteVrai, kDecompteVrai);
            if (!w.EstNP())
                CompteValeur(f, kDecompteFaux, kDecompteFaux);
            break;
        case kCritereRAHomographes:
            for (unsigned int no : w.NosMotsSurligner()) {
                // The label is the number written out.
                if (auto *e = entreesVues[i].TrouveNumero(no)) {
                    ++*e->decompte;
                    if (e->cle != nullptr)
                        ++*e->cle;
                    continue;
                }
                nbk::ChaineN const etiquette = DecompteDecimal(no);
                CompteValeurEtCle(f, etiquette, etiquette);
                entreesVues[i].Retiens(f, no, etiquette);
            }
            break;
        case kCritereRAVariantesRimes:
            for (auto const &[fin, compteur] : commun->phonetiquesRimes)
                if (w.Richesses().Contient(fin))
                    ++f.decomptes.TrouveOuInsere(fin, int32_t{0});
            break;
        case kCritereRARimes:
            if (auto const *rimes = w.Richesses().DonneValeur(varianteCourante))
                for (auto const &r : *rimes) {
                    auto const *terminaison = terminaisonsRimes.DonneValeur(r);
                    if (terminaison != nullptr && terminaison->second.Contient(varianteCourante))
                        CompteValeur(f, r, r);
                }
            break;
        case kCritereRANonAlpha:
        case kCritereRAFormesCanoniques: {
            bool const vrai = n == kCritereRANonAlpha ? !w.ContientNonAlpha() : w.EstFormeFlechie();
            nbk::ChaineN const &v = vrai ? kDecompteVrai : kDecompteFaux;
            if (auto *e = entreesVues[i].Trouve(vrai, v)) {
                ++*e->decompte;
                break;
            }
            CompteValeur(f, v, v);
            entreesVues[i].Retiens(f, vrai, v);
            break;
        }
        default:
            break;
        }
        return true;
    };

    // Where the masks of the last validation can be read: the words of the lines,
    // one after the other, are those of the validation in the same order.
    bool const masquesConnus = decompteSurMasquesCalcules_;
    uint64_t position = 0;
    auto const nbLignes = tousLesMots.Taille();
    for (uint64_t noLigne = 0; noLigne < nbLignes; ++noLigne) {
        auto const &ligne = tousLesMots[noLigne];
        if (noLigne + resultats_ra::kDistancePrechargement < nbLignes)
            resultats_ra::PrechargeMot(tousLesMots[noLigne + resultats_ra::kDistancePrechargement].first.get());
        if (delegueInterruption != nullptr) {
            if (delegueInterruption->EstInterrompuParLUtilisateur()) {
                interrompuParUtilisateur = true;
                break;
            }
            if (delegueInterruption->DoitInterrompre()) {
                interrompuBrusquement = true;
                return;
            }
        }
        // A representative alone counts as a line of one word.
        bool const seul = ligne.second.EstVide();
        uint64_t const nbMots = seul ? 1 : ligne.second.Taille();
        ligneCourante = noLigne;
        for (std::size_t i : parValeur)
            valeursVues[i].clear();
        bool arretUtilisateur = false;
        for (uint64_t k = 0; k < nbMots; ++k) {
            MotRAPtr const &w = seul ? ligne.first : ligne.second[k];
            if (delegueInterruption != nullptr) {
                if (delegueInterruption->EstInterrompuParLUtilisateur()) {
                    interrompuParUtilisateur = true;
                    arretUtilisateur = true;
                    break;
                }
                if (delegueInterruption->DoitInterrompre()) {
                    interrompuBrusquement = true;
                    return;
                }
            }
            uint64_t const ici = position++;
            if (!w)
                continue;
            ValiditayCritere const v = masquesConnus && ici < masquesCalcules_.size() &&
                                               masquesCalcules_[ici].mot == w.get()
                                           ? masquesCalcules_[ici].validitay
                                           : w->EstValideSelonFiltreDynamique();
            bool const passeTout = v.nbBits == nbFiltres;
            if (!passeTout && std::popcount(tousRequis & ~v.masque) >= 2)
                continue;
            for (std::size_t i = 0; i < nbFiltres; ++i) {
                auto const &c = aDecompter[i];
                if (!passeTout && (c.autreSansBit || (v.masque & c.bitsAutres) != c.bitsAutres))
                    continue;
                if (!compteMot(i, *w))
                    continue;
                if (ligneComptee[i] != noLigne) {
                    ligneComptee[i] = noLigne;
                    ++c.filtre->nbGroupes;
                }
            }
        }
        if (arretUtilisateur)
            break;
    }

    // Keys known only once every line is counted.
    auto *filtres = &commun->filtres;
    if (auto *f = filtres->DonneValeur(kCritereRAVariantesRimes)) {
        // Every variant is offered, even those no line has.
        for (auto const &[fin, compteur] : commun->phonetiquesRimes) {
            f->decomptes.TrouveOuInsere(fin, int32_t{0});
            if (!f->identsValeurs.Contient(fin))
                f->identsValeurs.Insere(fin, fin);
        }
    }
    if (auto *f = filtres->DonneValeur(kCritereRARimes))
        for (auto const &[etiquette, ident] : f->identsValeurs) {
            auto &terminaison = terminaisonsRimes.TrouveOuInsere(etiquette);
            f->clesTri.InsereOuRemplace(etiquette, static_cast<uint32_t>(terminaison.first));
        }
    for (unsigned int n : {kCritereRALangueEncyclopedique, kCritereRAMonnaie, kCritereRAPaysOrigine})
        if (auto *f = filtres->DonneValeur(n))
            for (auto const &[etiquette, nombre] : f->decomptes)
                f->clesTri.InsereOuRemplace(etiquette, static_cast<uint32_t>(nombre));
    if (auto *f = filtres->DonneValeur(13))
        ClesParIdent(*f, {u"Masculin", u"Feminin", u"Epicene", u"autre"});
    if (auto *f = filtres->DonneValeur(kCritereRATypeTraduction))
        ClesParIdent(*f, {u"stricte", u"connexe"});
    for (unsigned int n : {kCritereRAPopulation, kCritereRASuperficie})
        if (auto *f = filtres->DonneValeur(n))
            for (auto const &[etiquette, ident] : f->identsValeurs)
                f->clesTri.InsereOuRemplace(etiquette, static_cast<uint32_t>(ident.DonneEntier()));
    if (auto *f = filtres->DonneValeur(12))
        ClesParIdent(*f, {u"Singulier", u"Pluriel", u"Invariable", u"autre"});
    if (auto *f = filtres->DonneValeur(19)) {
        nbk::ChaineN const aucune = Localiser(contexte, ResultatsRechercheAvanceePriveeCommun::ChaineTraduiteAucune());
        if (auto *cle = f->clesTri.DonneValeur(aucune))
            *cle = 0;
    }
}

void ResultatsRechercheAvanceePriveeGenerique::RemplisValeurDynamiqueCriteres(TableOptionsAffichage const &options)
{
    for (auto &[n, filtre] : commun->filtres) {
        UniChaine const *valeur = options.DonneValeur(UniChaine::DepuisNombre(n, 10, 0, false, false));
        if (valeur == nullptr)
            continue;
        // An empty value ends the page state's filters.
        if (valeur->EstVide())
            break;
        if (*valeur == u"tous")
            filtre.valeurCourante.Vide();
        else
            filtre.valeurCourante = T(*valeur);
    }
}

int32_t ResultatsRechercheAvanceePriveeGenerique::DecomptePourValeur(unsigned int critere,
                                                                      nbk::ChaineN const &ident) const
{
    auto const *f = commun->filtres.DonneValeur(critere);
    if (f == nullptr)
        return 0;
    // The counts are by label; a value is known by its identifier.
    bool trouvee = false;
    int32_t total = 0;
    for (auto const &[etiquette, id] : f->identsValeurs)
        if (id == ident)
            if (auto const *nb = f->decomptes.DonneValeur(etiquette)) {
                trouvee = true;
                total += *nb;
            }
    if (!trouvee)
        if (auto const *nb = f->decomptes.DonneValeur(ident))
            total = *nb;
    return total;
}
