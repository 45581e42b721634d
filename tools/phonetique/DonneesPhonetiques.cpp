/*
 * Turns transcription lines into the two phonetic blocks. FusionneRegions must come first: it
 * reduces the lines to one Prononciation per word, form and region, and both writers take that
 * list. EcrisIndexPhonetique numbers the distinct transcriptions and keys them by word, form and
 * region; EcrisHomophones groups the forms by sound key and keeps the keys that several words
 * share. Ordered maps fix the numbering, so the order of the input lines affects only which of two
 * repeated lines is kept. Data outside the formats' ranges raises ErreurDonneesPhonetiques.
 */
#include "tools/phonetique/DonneesPhonetiques.h"

#include <QString>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libparlance/phonetics/IndexationPhonetisation.h"
#include "libparlance/text/IndexFormePourNoForme.h"
#include "modules/common/phonetique/FichierPhonetique.h"

namespace phonetique_outils {

namespace {

std::u16string Utf16(std::string const &texte)
{
    return QString::fromUtf8(texte.data(), qsizetype(texte.size())).toStdU16String();
}

std::string Mot(Prononciation const &p)
{
    return "\"" + p.forme + "\" (word " + std::to_string(p.noMot) + ")";
}

} // namespace

// The nested maps sort by word, form and region, and hold pointers into lignes, which must stay
// alive and unmoved until the return.
std::vector<Prononciation> FusionneRegions(std::vector<Ligne> const &lignes)
{
    // (word, form) → region → transcription, each form once per voice.
    std::map<std::pair<uint32_t, uint32_t>, std::map<uint8_t, Ligne const *>> parForme;
    for (Ligne const &l : lignes) {
        // Checked before the narrowing to uint8_t below: index 256 would otherwise become 0 and
        // pass for the word's own form.
        if (l.indiceForme > 0xFF) {
            throw ErreurDonneesPhonetiques("\"" + l.forme + "\" (word " + std::to_string(l.noMot) + "): form index "
                                           + std::to_string(l.indiceForme) + " beyond 255");
        }
        // emplace keeps the first line met for a (word, form, region); a later one with another
        // transcription is dropped silently.
        parForme[{l.noMot, l.indiceForme}].emplace(l.region, &l);
    }
    std::vector<Prononciation> sortie;
    sortie.reserve(lignes.size());
    for (auto const &entree : parForme) {
        // Named, not bound: a lambda may not capture a structured binding
        // with every compiler we build with (clang before 16).
        std::pair<uint32_t, uint32_t> const &cle = entree.first;
        std::map<uint8_t, Ligne const *> const &regions = entree.second;
        auto prononciation = [&](uint8_t region, Ligne const &l) {
            sortie.push_back(Prononciation{cle.first, static_cast<uint8_t>(cle.second), region,
                                           Utf16(l.transcription), l.forme});
        };
        auto const us = regions.find(1);
        auto const uk = regions.find(2);
        // Only a form with exactly regions 1 and 2 and identical transcriptions is merged. A
        // French form has region 1 alone, so its map has size 1 and it keeps that region.
        if (regions.size() == 2 && us != regions.end() && uk != regions.end()
            && us->second->transcription == uk->second->transcription) {
            prononciation(0, *us->second);
            continue;
        }
        for (auto const &[region, l] : regions) {
            prononciation(region, *l);
        }
    }
    return sortie;
}

// Returns the counts and the bytes written from the starting position, form table included. The
// range checks on words, variants and form numbers come before the first write.
BilanIndex EcrisIndexPhonetique(std::vector<Prononciation> const &prononciations, nbk::FluxSortie &sortie)
{
    using Index = dicophono::IndexationPhonetisation;
    // The form table: the distinct transcriptions, numbered in code-unit order.
    std::vector<std::u16string> formes;
    formes.reserve(prononciations.size());
    for (Prononciation const &p : prononciations) {
        formes.push_back(p.transcription);
    }
    std::sort(formes.begin(), formes.end());
    formes.erase(std::unique(formes.begin(), formes.end()), formes.end());
    // Numbers start at 0, so the table holds one more form than the largest number.
    if (formes.size() > uint64_t(Index::Valeur::kNoFormeMax) + 1) {
        throw ErreurDonneesPhonetiques(std::to_string(formes.size()) + " distinct transcriptions, beyond the "
                                       + std::to_string(Index::Valeur::kNoFormeMax + 1) + " of the form table");
    }
    std::map<Index::Clef, nbk::ListeT<Index::Valeur>> parClef;
    for (Prononciation const &p : prononciations) {
        if (p.noMot > Index::Clef::kNoMotMax) {
            throw ErreurDonneesPhonetiques(Mot(p) + ": word number beyond 22 bits");
        }
        Index::Valeur v;
        // The transcription is certain to be in formes, so lower_bound finds its exact place: with
        // formes "a", "b", "d", the form "d" gets number 2.
        v.noForme = static_cast<uint32_t>(std::lower_bound(formes.begin(), formes.end(), p.transcription)
                                          - formes.begin());
        nbk::ListeT<Index::Valeur> &valeurs = parClef[Index::Clef{p.noMot, p.indiceForme, p.region}];
        // The variant is the rank of the value within its key: 0 for the first, 1 for the next.
        // FusionneRegions gives one transcription per key, so its output yields only variant 0.
        v.indiceVariante = static_cast<uint8_t>(valeurs.Taille());
        if (v.indiceVariante > Index::Valeur::kVarianteMax) {
            throw ErreurDonneesPhonetiques(Mot(p) + ": more than 8 transcriptions in one region");
        }
        valeurs.Ajoute(v);
    }
    if (parClef.empty()) {
        throw ErreurDonneesPhonetiques("no transcription to write");
    }
    nbk::ListeT<Index::Entree> entrees;
    for (auto const &[clef, valeurs] : parClef) {
        entrees.Ajoute(Index::Entree{clef, valeurs});
    }
    // No value carries a written form: the code only has to exist.
    nbk::CodeHuffmanCalculUniChaine statistiques, code;
    code.CalculCodeAvecDonnees(nbk::ChaineN(u"a"));
    uint64_t const debut = sortie.DonnePosition();
    // The library's exception is caught by its own type and rethrown as ErreurDonneesPhonetiques,
    // so a caller has one type to handle for refused data.
    try {
        Index::CompileEtEcris(entrees, sortie, statistiques, code);
    } catch (nbk::exceptions::Exception const &e) {
        throw ErreurDonneesPhonetiques("the phonetic index refused its data: "
                                       + QString::fromStdU16String(e.MessageComplet().Texte()).toStdString());
    }
    // The table must come from the same sorted vector that numbered the values; another order
    // would make the index point at the wrong transcriptions.
    EcrivainIndexFormePourNoForme::Ecris(sortie, formes);
    return BilanIndex{parClef.size(), formes.size(), sortie.DonnePosition() - debut};
}

// Works in three passes: group the forms by key, number the shared keys, then turn the result
// round into an index by word. The output is touched only by the final Ecris.
BilanHomophones EcrisHomophones(std::vector<Prononciation> const &prononciations, nbk::FluxSortie &sortie)
{
    // Sound key → (word, form) → regions.
    std::map<std::u16string, std::map<std::pair<uint32_t, uint8_t>, uint8_t>> parCle;
    for (Prononciation const &p : prononciations) {
        if (p.noMot > dicophono::IndexationPhonetisation::Clef::kNoMotMax) {
            throw ErreurDonneesPhonetiques(Mot(p) + ": word number beyond 22 bits");
        }
        std::u16string const cle = phonetique::CleDeTranscription(p.transcription);
        // A transcription with no key left is skipped; otherwise such forms would all count as
        // homophones of one another.
        if (!cle.empty()) {
            // A form with the same key in regions 1 and 2 gets the mask 2 | 4 = 6. With a
            // different key in each, it appears under both keys, with masks 2 and 4.
            parCle[cle][{p.noMot, p.indiceForme}] |= static_cast<uint8_t>(1u << p.region);
        }
    }
    EcrivainDonneesHomophones ecrivain;
    // (word, form, regions) → phonetic numbers, for the word index.
    std::map<uint32_t, std::map<std::pair<uint8_t, uint8_t>, std::vector<uint64_t>>> parMot;
    uint64_t noPhonetique = 0;
    for (auto const &[cle, formes] : parCle) {
        std::set<uint32_t> mots;
        for (auto const &[forme, regions] : formes) {
            mots.insert(forme.first);
        }
        // Words are counted, not forms: two forms of one word that sound alike do not make a
        // homophone. A skipped key uses no number, so the numbers run without gaps.
        if (mots.size() < 2) {
            continue;
        }
        nbk::ListeT<DonneesHomophones::Homophone> homophones;
        for (auto const &[forme, regions] : formes) {
            homophones.Ajoute(DonneesHomophones::Homophone{static_cast<int32_t>(forme.first), 0, forme.second, regions,
                                                           forme.second == 0});
            // Numbers are pushed as they grow, so each list is in ascending order and without
            // duplicates.
            parMot[forme.first][{forme.second, regions}].push_back(noPhonetique);
        }
        ecrivain.AjoutePhonetique(noPhonetique, homophones);
        ++noPhonetique;
    }
    // Words reach the writer in ascending number order, because parMot is an ordered map.
    for (auto const &[noMot, flexions] : parMot) {
        DonneesHomophones::HomophonesParFlexion liste;
        for (auto const &[flexion, nos] : flexions) {
            nbk::ListeC<uint64_t> numeros;
            for (uint64_t n : nos) {
                numeros.Ajoute(n);
            }
            liste.Ajoute({DonneesHomophones::Flexion{flexion.first, flexion.second}, numeros});
        }
        ecrivain.AjouteMot(noMot, liste);
    }
    uint64_t const debut = sortie.DonnePosition();
    ecrivain.Ecris(sortie);
    return BilanHomophones{noPhonetique, parMot.size(), sortie.DonnePosition() - debut};
}

} // namespace phonetique_outils
