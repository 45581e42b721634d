/*
 * Looks up how a word's forms are pronounced and which other words sound the same. A form is
 * addressed by a word number and a rank, and the rank comes from walking the lexicon's readings
 * and counting each distinct spelling once; IndiceFormeDansMot and FormesDuMot have to count
 * alike, since ranks from the data index the latter's result. PrononciationsDeTexte goes from text
 * to word numbers, then to ranks, then to DeForme. HomophonesDeForme starts from a word and a
 * rank, collects candidates through shared phonetic numbers and drops those spelt alike.
 */
#include "modules/common/lexical/PrononciationsLexique.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libparlance/phonetics/IndexationPhonetisation.h"
#include "libparlance/text/IndexFormePourNoForme.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/NumerosMots.h"

namespace modules {

namespace {
// Starts at 1, so 0 is not handed out. Relaxed order is enough: the increment is atomic, so two
// objects do not get the same number, and no other data is published through it.
std::atomic<uint64_t> gProchainIdent{1};
} // namespace

PrononciationsLexique::PrononciationsLexique(UniChemin const &chemin)
    : ident(gProchainIdent.fetch_add(1, std::memory_order_relaxed)), tampon(std::make_unique<nbk::TamponMemoire>(nbk::TamponMemoire::DepuisFichier(chemin)))
{
    Ouvre();
}

PrononciationsLexique::PrononciationsLexique(unsigned char const *octets, uint64_t taille)
    : ident(gProchainIdent.fetch_add(1, std::memory_order_relaxed)), tampon(std::make_unique<nbk::TamponMemoire>(taille == 0 ? 1 : taille, true))
{
    tampon->Mets(octets, taille);
    tampon->Positionne(0);
    Ouvre();
}

// Defined here, where the members' types are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete.
PrononciationsLexique::~PrononciationsLexique() = default;

void PrononciationsLexique::Ouvre()
{
    // The data stores no written form: the code is never used to decode one.
    code = std::make_unique<nbk::CodeHuffmanCalculUniChaine>();
    code->CalculCodeAvecDonnees(nbk::ChaineN(u"a"));
    // The index is built from the buffer and the code, and the form table needs the size the index
    // reports, so these steps cannot be swapped.
    index = std::make_unique<dicophono::IndexationPhonetisation>(tampon.get(), code.get(), 0);
    formes.reset(IndexFormePourNoForme::Cree(tampon.get(), index->DonneTaille()));
}

std::vector<Prononciation> PrononciationsLexique::DeForme(ContextePerso const &contexte, uint32_t noMot,
                                                         uint8_t indiceForme) const
{
    std::vector<Prononciation> sortie;
    // A number above the key's maximum cannot be in the index, so it is turned away before the
    // search.
    if (noMot > dicophono::IndexationPhonetisation::Clef::kNoMotMax) {
        return sortie;
    }
    dicophono::IndexationPhonetisation::ListeInfos infos;
    std::vector<std::pair<std::pair<uint8_t, uint8_t>, std::u16string>> tries;
    try {
        if (!index->TrouveAvecNoMotCorrespond(contexte, noMot, indiceForme, infos, false, nullptr)) {
            return sortie;
        }
        for (dicophono::IndexationPhonetisation::InfoPhonetisation const &i : infos) {
            nbk::ChaineN const t = formes->DonneForme(i.noForme);
            if (!t.EstVide()) {
                // Region and variant come first in the pair so that the plain sort below orders by
                // them, then by text: (0, 1) goes before (1, 0).
                tries.push_back({{i.clef.noRegion, i.IndiceDeVariantePhonetique}, std::u16string(t.Prete())});
            }
        }
    } catch (nbk::exceptions::Exception const &) {
        // Damaged values: the word has no pronunciation we can trust.
        return sortie;
    }
    std::sort(tries.begin(), tries.end());
    for (auto &[cle, t] : tries) {
        sortie.push_back(Prononciation{cle.first, std::move(t)});
    }
    return sortie;
}

int IndiceFormeDansMot(lexique::Lexique const &lexique, uint32_t noMot, std::u16string_view forme)
{
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique.FormesEntree(noMot, 0, lectures);
    // Distinct forms, in the lexicon's order: the numbering of the data tools.
    std::vector<std::u16string_view> vues;
    for (lexique::Lexique::Lecture const &l : lectures) {
        if (std::find(vues.begin(), vues.end(), l.forme) == vues.end()) {
            if (l.forme == forme) {
                // The rank is the number of distinct forms met before this one: in the readings a,
                // a, b, c the form c gets 2.
                return static_cast<int>(vues.size());
            }
            vues.push_back(l.forme);
        }
    }
    return -1;
}

std::vector<Prononciation> PrononciationsDeTexte(ContextePerso const &contexte, lexique::Lexique const &lexique,
                                                PrononciationsLexique const &prononciations, std::u16string_view forme)
{
    std::vector<Prononciation> sortie;
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique.Lectures(nbk::ChaineN(forme), lectures);
    std::vector<uint32_t> mots;
    for (lexique::Lexique::Lecture const &l : lectures) {
        uint32_t const no = static_cast<uint32_t>(lexique::NoMotDeLecture(l));
        if (l.forme == forme && std::find(mots.begin(), mots.end(), no) == mots.end()) {
            mots.push_back(no);
        }
    }
    for (uint32_t no : mots) {
        int const indice = IndiceFormeDansMot(lexique, no, forme);
        // DeForme takes the rank in eight bits: 256 would wrap to 0 and give the pronunciations of
        // another form.
        if (indice < 0 || indice > 0xFF) {
            continue;
        }
        for (Prononciation &p : prononciations.DeForme(contexte, no, static_cast<uint8_t>(indice))) {
            if (std::find(sortie.begin(), sortie.end(), p) == sortie.end()) {
                sortie.push_back(std::move(p));
            }
        }
    }
    return sortie;
}

std::vector<std::u16string> FormesDuMot(lexique::Lexique const &lexique, uint32_t noMot)
{
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique.FormesEntree(noMot, 0, lectures);
    std::vector<std::u16string> formes;
    for (lexique::Lexique::Lecture &l : lectures) {
        if (std::find(formes.begin(), formes.end(), l.forme) == formes.end()) {
            formes.push_back(std::move(l.forme));
        }
    }
    return formes;
}

std::vector<Homophone> HomophonesDeForme(DonneesHomophones const &donnees, lexique::Lexique const &lexique,
                                         uint32_t noMot, uint8_t indiceForme)
{
    std::map<uint32_t, Homophone> parMot;
    DonneesHomophones::HomophonesParFlexion flexions;
    // Bit 0 on either side matches everything; otherwise a common bit is needed. So 2 and 4 do not
    // match, 2 and 6 do, and 1 and 4 do.
    auto const partagent = [](uint8_t a, uint8_t b) { return ((a | b) & 1u) != 0 || (a & b) != 0; };
    try {
        donnees.DonneListeHomophonesParFlexPourNoMot(noMot, flexions);
    } catch (nbk::exceptions::Exception const &) {
        return {};
    }
    for (auto const &[flexion, numeros] : flexions) {
        if (flexion.first != indiceForme) {
            continue;
        }
        for (uint64_t no : numeros) {
            nbk::ListeT<DonneesHomophones::Homophone> liste;
            try {
                donnees.DonneListeHomophonesPourNoPhonetique(no, liste);
            } catch (nbk::exceptions::Exception const &) {
                // One unreadable list costs only its own phonetic number; the others are still
                // used.
                continue;
            }
            for (DonneesHomophones::Homophone const &h : liste) {
                if (h.noMot <= 0 || static_cast<uint32_t>(h.noMot) == noMot || !partagent(flexion.second, h.octet3)) {
                    continue;
                }
                auto [it, nouveau] = parMot.try_emplace(static_cast<uint32_t>(h.noMot),
                                                        Homophone{static_cast<uint32_t>(h.noMot), h.position, 0});
                // A word met again keeps its lowest rank and gathers the regions of its matches:
                // ranks 3 then 1 with regions 2 then 4 give rank 1 and regions 6.
                it->second.indiceForme = std::min(it->second.indiceForme, h.position);
                it->second.regions |= h.octet3;
            }
        }
    }
    std::vector<std::u16string> const miennes = FormesDuMot(lexique, noMot);
    // A rank the lexicon does not have leaves ecrite empty instead of reading past the end.
    std::u16string const ecrite = indiceForme < miennes.size() ? miennes[indiceForme] : std::u16string();
    std::vector<Homophone> sortie;
    sortie.reserve(parMot.size());
    for (auto const &[no, h] : parMot) {
        std::vector<std::u16string> const formes = FormesDuMot(lexique, no);
        // A word spelt alike but for its capitals ("Father" beside "father")
        // is the same word to the reader, not one that sounds like it.
        if (h.indiceForme < formes.size() &&
            UniChaine(formes[h.indiceForme]).Egal(UniChaine(ecrite), UniChaine::kMalgrayCasse)) {
            continue;
        }
        sortie.push_back(h);
    }
    return sortie;
}

} // namespace modules
