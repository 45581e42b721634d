// Sorting the words of a result, the two rearrangements that keep related words
// together, the dynamic sorts and the sort choices of the page.

#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/search/PrechargeMotRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

namespace {

UniChaine const &Decroissant()
{
    return kOptionAffichageRAOrdreTriDecroissant;
}

// Moves the element at `de` to `vers`, shifting those between by one place.
void Deplace(nbk::ListeT<MotRAPtr> &liste, uint64_t de, uint64_t vers)
{
    if (de == vers)
        return;
    MotRAPtr mot = std::move(liste[de]);
    if (de > vers) {
        for (uint64_t k = de; k > vers; --k)
            liste[k] = std::move(liste[k - 1]);
    } else {
        for (uint64_t k = de; k < vers; ++k)
            liste[k] = std::move(liste[k + 1]);
    }
    liste[vers] = std::move(mot);
}

} // namespace

bool ResultatsRechercheAvanceePriveeGenerique::AFiltre(unsigned int critere) const
{
    return commun->filtres.Contient(critere);
}

FiltrePourUnCritere &ResultatsRechercheAvanceePriveeGenerique::Filtre(unsigned int critere)
{
    return commun->filtres.TrouveOuInsere(critere);
}

bool ResultatsRechercheAvanceePriveeGenerique::ContientCritere(char16_t const *ident) const
{
    return requete && requete->ContientCritere(UniChaine(ident), nullptr);
}

unsigned int ResultatsRechercheAvanceePriveeGenerique::NbCriteresDifferents() const
{
    return requete ? requete->DonneNbCriteresDifferents() : 0;
}

namespace {

// An int32 as an unsigned number of the same order.
constexpr uint64_t OrdreNonSigne(int32_t v)
{
    return static_cast<uint32_t>(v) ^ 0x80000000u;
}

// Sorts the words by a key read once per word, then by the sorter where two keys
// are equal. The key must order as the sorter's first comparisons do, so that the
// order is the sorter's own: the same sort runs on the same comparisons, without
// reading the words' leading fields again at every comparison.
// With cleComplete, the key holds every field the sorter compares, so two equal
// keys are two words the sorter leaves unordered: they compare as equal without
// asking it (the same answers, without reading the two words again).
template <typename Trieur, typename Cle>
void TrieSelonCle(nbk::ListeT<MotRAPtr> &mots, Trieur const &trieur, Cle const &cle, bool cleComplete = false)
{
    uint64_t const nb = mots.Taille();
    nbk::ListeT<std::pair<uint64_t, MotRAPtr>> decores(nb);
    for (uint64_t i = 0; i < nb; ++i) {
        if (i + resultats_ra::kDistancePrechargement < nb)
            resultats_ra::PrechargeMot(mots[i + resultats_ra::kDistancePrechargement].get());
        uint64_t const k = cle(*mots[i]);
        decores.Ajoute({k, std::move(mots[i])});
    }
    if (cleComplete)
        decores.TriQ([](std::pair<uint64_t, MotRAPtr> const &a, std::pair<uint64_t, MotRAPtr> const &b) {
            return a.first < b.first;
        });
    else
        decores.TriQ([&trieur](std::pair<uint64_t, MotRAPtr> const &a, std::pair<uint64_t, MotRAPtr> const &b) {
            return a.first != b.first ? a.first < b.first : trieur(a.second, b.second);
        });
    uint64_t i = 0;
    for (auto &d : decores)
        mots[i++] = std::move(d.second);
}

// Ascending relevance (or frequency), then the entry number descending.
uint64_t CleValeurPuisEntreeDecroissante(int32_t valeur, unsigned int noMot)
{
    return OrdreNonSigne(valeur) << 32 | (0xFFFFFFFFu - static_cast<uint32_t>(noMot));
}

} // namespace

void ResultatsRechercheAvanceePriveeGenerique::TrierMotsResultats()
{
    if (delegueInterruption != nullptr) {
        if (delegueInterruption->EstInterrompuParLUtilisateur()) {
            interrompuParUtilisateur = true;
            return;
        }
        if (delegueInterruption->DoitInterrompre()) {
            interrompuBrusquement = true;
            return;
        }
    }
    InitTriDynamiqueDefaut();

    bool const niveau = AFiltre(11);
    bool const traduction = ContientCritere(u"Traduction");
    auto trie = [this, niveau](auto &&trieur) {
        trieur.niveauDeLangueDansRequete = niveau;
        motsResultats.TriQ(trieur);
    };
    auto trieParPertinence = [this, &trie, niveau] {
        TrierCroissantPertinenceDynamique trieur{nbk::ListeT<unsigned int>(trisDynamiques)};
        trieur.nbSyllabesDansRequete = AFiltre(7);
        if (!trisDynamiques.EstVide()) {
            trie(trieur);
            return;
        }
        trieur.niveauDeLangueDansRequete = niveau;
        TrieSelonCle(motsResultats, trieur, [](MotRechercheAvancee const &m) {
            return CleValeurPuisEntreeDecroissante(m.Pertinence(), m.NoMot());
        });
    };
    auto trieParTraduction = [this] {
        // Sense position descending, then sub-position descending: the whole key.
        TrieSelonCle(motsResultats, TrierCroissantSensTraduction(), [](MotRechercheAvancee const &m) {
            auto const p = m.PositionTrad();
            return uint64_t(0xFFFFu) - (uint64_t(p.second) << 8 | p.first);
        }, true);
        RegrouperMotsCritereTraduction();
    };

    if (triAppliquay.EstVide()) {
        triAppliquay = kOptionAffichageRATriAppliquayPertinence;
        if (traduction) {
            trieParTraduction();
        } else {
            trieParPertinence();
            ordreTri = Decroissant();
        }
        return;
    }

    // The rhyme key is the chosen variant; only the rhyme header reads it, so that
    // no other search gains a variant filter.
    bool const enteteRimes = noCritereEntete == kCritereRARimes;
    nbk::ChaineN const cleRime = enteteRimes ? Filtre(kCritereRAVariantesRimes).valeurCourante : nbk::ChaineN();
    bool const decroissant = ordreTri == Decroissant();
    if (triAppliquay == kOptionAffichageRATriAppliquayCategorie) {
        if (noCritereEntete == kCritereRADefinitionContient) {
            TrierCroissantCategOrdreDeterminay::RemplisRangsCategories();
            trie(TrierCroissantCategOrdreDeterminay());
        } else if (noCritereEntete == kCritereRARimes) {
            trie(TrierPertinenceRimeCateg(cleRime, decroissant));
        } else {
            trie(TrierCroissantCateg());
        }
    } else if (triAppliquay == TriAlphabetique()) {
        if (noCritereEntete == kCritereRARimes)
            trie(TrierPertinenceRimeAlphabetique(cleRime, decroissant));
        else
            trie(TrierCroissantAlphabetique());
    } else if (triAppliquay == TriParNombreDeLettres()) {
        trie(TrierCroissantNbLettres());
    } else if (triAppliquay == TriParFrequence()) {
        TrierCroissantFrequence trieur;
        trieur.niveauDeLangueDansRequete = niveau;
        TrieSelonCle(motsResultats, trieur, [](MotRechercheAvancee const &m) {
            return CleValeurPuisEntreeDecroissante(m.Freq(), m.NoMot());
        });
    } else if (triAppliquay == kOptionAffichageRATriAppliquayPertinence) {
        if (AFiltre(kCritereRAAnagramme))
            trie(TrierAnagramme());
        else if (traduction)
            trieParTraduction();
        else
            trieParPertinence();
    } else {
        // "par domaine" has no sorter, and an unknown value is not shown as the
        // current choice: both become relevance, descending.
        trieParPertinence();
        triAppliquay = kOptionAffichageRATriAppliquayPertinence;
        ordreTri = Decroissant();
    }

    // Rhyme rearrangement: the words of one key (rhyme richness and entry) made
    // adjacent, at the place of the key's first word, the other words in their
    // order. Moving each word behind the last one of its key, as a walk of the list
    // would, gives the same list as gathering the keys in order of first
    // appearance, which takes one pass.
    if (noCritereEntete == kCritereRARimes && motsResultats.Taille() > 2) {
        std::unordered_map<uint64_t, std::size_t> groupeDeCle;
        std::vector<std::vector<MotRAPtr>> groupes;
        for (auto &mot : motsResultats) {
            uint64_t const cle = (uint64_t(DonneRichesseRime(*mot, cleRime)) << 32) | mot->NoMot();
            auto [it, nouveau] = groupeDeCle.try_emplace(cle, groupes.size());
            if (nouveau)
                groupes.emplace_back();
            groupes[it->second].push_back(std::move(mot));
        }
        uint64_t i = 0;
        for (auto &groupe : groupes)
            for (auto &mot : groupe)
                motsResultats[i++] = std::move(mot);
    }

    // Encyclopedic rearrangement: the words of one group side by side, the less
    // frequent first, where the more frequent one was.
    if (ContientCritere(u"DonneesEncyclopediques") && NbCriteresDifferents() == 1) {
        std::unordered_map<int32_t, uint64_t> positions;
        for (uint64_t i = 0; i < motsResultats.Taille(); ++i) {
            int32_t const groupe = motsResultats[i]->IdGroupeDE();
            auto it = positions.find(groupe);
            if (it == positions.end()) {
                positions.emplace(groupe, i);
                continue;
            }
            uint64_t const h = it->second;
            if (h + 1 == i) {
                if (motsResultats[h]->Freq() > motsResultats[i]->Freq())
                    motsResultats.Echange(h, i);
                it->second = i;
            } else if (motsResultats[h]->Freq() < motsResultats[i]->Freq()) {
                Deplace(motsResultats, h, i - 1);
                for (auto &[autre, pos] : positions)
                    if (autre != groupe && pos > h && pos < i)
                        --pos;
                it->second = i;
            } else {
                Deplace(motsResultats, i, h);
                for (auto &[autre, pos] : positions)
                    if (autre != groupe && pos >= h && pos < i)
                        ++pos;
            }
        }
    }
}

void ResultatsRechercheAvanceePriveeGenerique::InitTriDynamiqueDefaut()
{
    if (trisDynamiques.EstVide() && AFiltre(kCritereRAPopulation) && NbCriteresDifferents() == 1)
        trisDynamiques.InsereDebut(kCritereRAPopulation);
}

void ResultatsRechercheAvanceePriveeGenerique::AjouteTriDynamique(unsigned int critere)
{
    if (critere != kCritereRASuperficie && critere != kCritereRAPopulation)
        return;
    EnleveTriDynamique(critere, true);
    trisDynamiques.InsereDebut(critere);
    TrierMotsResultats();
}

void ResultatsRechercheAvanceePriveeGenerique::EnleveTriDynamique(unsigned int critere, bool sansDefaut)
{
    if (trisDynamiques.Contient(critere)) {
        trisDynamiques.EnleveElement(critere);
        TrierMotsResultats();
    }
    if (!sansDefaut)
        InitTriDynamiqueDefaut();
}

UniChaine ResultatsRechercheAvancee::DonneXMLTri() const
{
    if (privee == nullptr || privee->trisDisponibles.EstVide() || privee->motsValides.Taille() <= 1)
        return UniChaine();
    auto const &p = *privee;
    auto echappe = [](UniChaine t) {
        t.EncodeCaracteresReservesHTML();
        return t;
    };
    UniChaine xml = UniChaine(u"<tris courant=\"") + echappe(p.triAppliquay) + UniChaine(u"\" ordre=\"") +
                    echappe(p.ordreTri) + UniChaine(u"\">");
    auto auPlusUneValeur = [&p](unsigned int n) {
        auto const *f = p.commun->filtres.DonneValeur(n);
        return f != nullptr && f->decomptes.Taille() <= 1;
    };
    for (auto const &tri : p.trisDisponibles) {
        UniChaine ordreDefaut;
        if (tri != p.triAppliquay) {
            if ((tri == kOptionAffichageRATriAppliquayCategorie && auPlusUneValeur(2)) ||
                (tri == TriParDomaine() && auPlusUneValeur(4)) ||
                (tri == TriParNombreDeLettres() && auPlusUneValeur(6)) ||
                (tri == TriParFrequence() && auPlusUneValeur(8)) ||
                (tri == kOptionAffichageRATriAppliquayPertinence && p.pertinenceMax == p.pertinenceMin))
                continue;
            ordreDefaut = OrdreDefautTri(tri);
        }
        UniChaine const etiquette = Localiser(*contextePerso, ChaineTraduiteTri(tri));
        xml += UniChaine(u"<tri valeur=\"") + echappe(tri) + UniChaine(u"\" chaine_affichage=\"") +
               echappe(etiquette) + UniChaine(u"\" ordre_defaut=\"") + ordreDefaut + UniChaine(u"\" />");
    }
    xml += UniChaine(u"</tris>\n");
    return xml;
}
