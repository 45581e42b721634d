/*
 * Turns the tab-separated source text into the bytes of one glossary. Lis checks the text and
 * builds the words in memory; the forms then get their numbers from a compiled automaton, and
 * these numbers index the word lists, the word records, the anagram lists and the advanced-search
 * keys. Strings go into compressed block stores, which must be ended before their buffers are
 * copied to the output. The version word decides which sections exist and where they stand, so the
 * order of the writes in EcrisGlossaire is the file format itself.
 */
#include "tools/glossaires/EcrivainGlossaire.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <stdexcept>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"
#include "libcorekit/lexicon/EncodageParBlocCompresse.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/text/RechercheJokers.h"

namespace glossaires {

namespace {

// From this version the form-key table is preceded by its entry count. The four thresholds are
// compared with the whole version word; the low flag bits do not disturb the test, as 0x1100004 is
// still at least 0x1100000.
constexpr uint32_t kVersionCompteCles = 0x1100000;
// From here the advanced-search word lists follow the anagram data; even versions below it carry
// them inside the index instead.
constexpr uint32_t kVersionMotsParFormeRA = 0x1200000;
// From here the two bit counts and options.valeur are written before the index, even when bit 0
// says there is no index.
constexpr uint32_t kVersionEnteteRA = 0x1300000;
// From here the info strings have a store of their own, written right after their directory.
constexpr uint32_t kVersionStockInfos = 0x1400000;

// One word line of the source. Its number is not stored: it is the position in Source::mots plus
// 1, so reordering that vector renumbers the words.
struct Mot {
    std::string forme;
    uint32_t categorie = 0;
    std::vector<std::pair<uint8_t, std::string>> flechies;
    std::vector<std::pair<uint32_t, uint32_t>> traits;
    std::vector<std::pair<uint32_t, std::string>> traitsChaine;
    uint8_t drapeaux = 0;
};

struct Source {
    std::vector<std::pair<uint16_t, std::string>> infos;
    std::vector<Mot> mots;
};

[[noreturn]] void Erreur(std::size_t ligne, std::string const &raison)
{
    throw std::runtime_error("ligne " + std::to_string(ligne) + " : " + raison);
}

// Keeps empty pieces: "a,,b" gives "a", "", "b", and an empty text gives one empty piece. Lis
// relies on this to let an optional field be left empty between two tabs.
std::vector<std::string> Coupe(std::string const &texte, char separateur)
{
    std::vector<std::string> morceaux;
    std::size_t debut = 0;
    for (;;) {
        std::size_t const fin = texte.find(separateur, debut);
        morceaux.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos)
            return morceaux;
        debut = fin + 1;
    }
}

// Accepts decimal digits only, and the whole text must be consumed: "", "+5", "12a" and a value
// above 32 bits are refused. The callers narrow the result with a cast, so the maximum they pass
// is what keeps the cast from losing bits.
uint32_t Nombre(std::string const &texte, std::size_t ligne, uint32_t maximum = 0xFFFFFFFFu)
{
    uint32_t v = 0;
    auto const [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    if (ec != std::errc() || fin != texte.data() + texte.size() || v > maximum)
        Erreur(ligne, "nombre attendu : \"" + texte + "\"");
    return v;
}

// Splits at the first separator and refuses an empty side. The right side may hold the separator
// again: "3=a=b" gives "3" and "a=b".
std::pair<std::string, std::string> Paire(std::string const &texte, char separateur, std::size_t ligne)
{
    std::size_t const p = texte.find(separateur);
    if (p == std::string::npos || p == 0 || p + 1 == texte.size())
        Erreur(ligne, std::string("paire attendue avec \"") + separateur + "\" : \"" + texte + "\"");
    return {texte.substr(0, p), texte.substr(p + 1)};
}

Source Lis(std::string const &texte)
{
    Source source;
    std::vector<std::string> lignes = Coupe(texte, '\n');
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        std::string ligne = lignes[i];
        // Accepts files with CRLF line ends; a "\r" left in place would become part of the last
        // field.
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        // Counted from 1 over every line, ignored ones included, so that messages match what an
        // editor shows.
        std::size_t const no = i + 1;
        if (ligne.empty() || ligne[0] == '#')
            continue;
        std::vector<std::string> champs = Coupe(ligne, '\t');
        // Tested before the word layout, so a form cannot begin with "@", nor with "#".
        if (ligne[0] == '@') {
            if (champs.size() != 2)
                Erreur(no, "une info a un type et un texte");
            uint32_t const type = Nombre(champs[0].substr(1), no, 0xFFFF);
            // The info directory is written as a run of types ended by a 0, so a real type 0 would
            // cut it short for the reader.
            if (type == 0)
                Erreur(no, "le type d'info 0 termine le répertoire");
            source.infos.emplace_back(static_cast<uint16_t>(type), champs[1]);
            continue;
        }
        if (champs.size() < 2 || champs.size() > 6 || champs[0].empty())
            Erreur(no, "un mot a de 2 à 6 champs");
        Mot mot;
        mot.forme = champs[0];
        mot.categorie = Nombre(champs[1], no);
        // An empty optional field counts as absent, which lets a line give traits without
        // inflections.
        if (champs.size() > 2 && !champs[2].empty())
            for (std::string const &f : Coupe(champs[2], ',')) {
                auto const [type, forme] = Paire(f, ':', no);
                mot.flechies.emplace_back(static_cast<uint8_t>(Nombre(type, no, 255)), forme);
            }
        if (champs.size() > 3 && !champs[3].empty())
            for (std::string const &t : Coupe(champs[3], ',')) {
                auto const [a, b] = Paire(t, ':', no);
                mot.traits.emplace_back(Nombre(a, no), Nombre(b, no));
            }
        // Texts are separated by "|" here, so a text trait may contain commas but no "|".
        if (champs.size() > 4 && !champs[4].empty())
            for (std::string const &t : Coupe(champs[4], '|')) {
                auto const [cle, valeur] = Paire(t, '=', no);
                mot.traitsChaine.emplace_back(Nombre(cle, no), valeur);
            }
        if (champs.size() > 5 && !champs[5].empty())
            mot.drapeaux = static_cast<uint8_t>(Nombre(champs[5], no, 255));
        source.mots.push_back(std::move(mot));
    }
    if (source.mots.empty())
        throw std::runtime_error("aucun mot");
    return source;
}

nbk::ChaineN ChaineUTF8(std::string const &texte)
{
    return nbk::ChaineN(texte.data(), nbk::ChaineN::kCodageUTF8, texte.size());
}

void Elias(nbk::FluxSortie &flux, uint64_t v)
{
    nbk::SerialiseurVarElias::Ecris(flux, v);
}

void Octet(nbk::FluxSortie &flux, unsigned char v)
{
    nbk::Serialiseur<unsigned char>::Ecris(flux, v);
}

// A compiled automaton of distinct texts; the number of each text.
struct Automate {
    // The compact automaton, ready to be copied into the output.
    nbk::TamponMemoire octets;
    // The callers use these numbers as vector indexes, so n texts must be numbered from 0 to n -
    // 1.
    std::map<std::string, uint32_t> nos;

    explicit Automate(std::set<std::string> const &textes)
    {
        nbk::ListeT<nbk::ChaineN> liste;
        // The list is moved into the compiler, so the texts are kept here to ask for their numbers
        // afterwards.
        std::vector<std::pair<std::string, nbk::ChaineN>> paires;
        for (std::string const &t : textes) {
            nbk::ChaineN c = ChaineUTF8(t);
            liste.Ajoute(c);
            paires.emplace_back(t, c);
        }
        nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(liste));
        compilateur.FormeCompactay(octets);
        for (auto const &[t, c] : paires)
            nos[t] = static_cast<uint32_t>(compilateur.NoPourMot(c));
    }
};

// Forms made of the same letters get the same key: "chien" and "niche" meet under one entry of the
// anagram automaton.
std::string CleAnagramme(std::string const &forme)
{
    nbk::ChaineN const cle = rdico::TrierLaChainePourAnagrammes(ChaineUTF8(forme));
    return nbk::to_string(cle);
}

// Works on a copy because rewinding moves the buffer's position and the caller's block is const.
// This also lets the same block be appended twice, as the forms automaton is.
void Ajoute(nbk::TamponMemoire &sortie, nbk::TamponMemoire const &bloc)
{
    nbk::TamponMemoire copie(bloc);
    copie.PositionneAuDebut();
    sortie.Mets(copie.DonneAdresse(), copie.Taille());
}

// The list of numbers of the advanced search: the count, then 3 bytes each.
void EcrisListeNoForme(nbk::FluxSortie &flux, std::vector<uint32_t> const &nos)
{
    SerialiseListeNoForme::Ecris(flux, nos);
}

// The compact framing of numbered records: N, W, D, N offsets, D bytes.
nbk::TamponMemoire EcrisDonneesSimples(std::vector<nbk::TamponMemoire> const &enregistrements)
{
    nbk::TamponMemoire donnees;
    std::vector<uint64_t> debuts;
    for (nbk::TamponMemoire const &e : enregistrements) {
        debuts.push_back(donnees.Taille());
        Ajoute(donnees, e);
    }
    // Offsets never decrease, so the last one sets the width for them all. With a last offset of
    // 300, 300 >> 8 is 1 and 300 >> 16 is 0, so 2 bytes are used. Without records the width stays
    // 1.
    uint8_t largeur = 1;
    while (largeur < 8 && !debuts.empty() && (debuts.back() >> (8 * largeur)) != 0)
        ++largeur;
    nbk::TamponMemoire bloc;
    Elias(bloc, debuts.size());
    Octet(bloc, largeur);
    Elias(bloc, donnees.Taille());
    for (uint64_t d : debuts)
        nbk::SerialiseNombreSurNbOctets::Ecris(bloc, d, largeur);
    Ajoute(bloc, donnees);
    return bloc;
}

// The least number of bits that numbers 0 to n - 1 need.
uint8_t Bits(uint64_t n)
{
    // Bits(4) is 2, Bits(5) is 3, and 0 or 1 value needs no bit. The test on 64 comes first
    // because shifting a 64-bit number by 64 is undefined.
    uint8_t b = 0;
    while (b < 64 && (uint64_t(1) << b) < n)
        ++b;
    return b;
}

// One (form key, word number) pair of the advanced-search tables.
using PaireRA = std::pair<uint32_t, uint32_t>;

// An on-disk sorted integer-key table whose entries point at lists of pairs.
nbk::TamponMemoire TableCles(std::map<uint64_t, std::vector<PaireRA>> const &listes)
{
    nbk::EcrivainClefsEntierTriesSurDisque ecrivain;
    // The map yields its keys in increasing order and once each, which suits a sorted table.
    for (auto const &[cle, paires] : listes) {
        nbk::ListeT<PaireNoFormeNoMot> liste(paires.size() + 1);
        for (auto const &[forme, mot] : paires)
            liste.Ajoute(PaireNoFormeNoMot(forme, 0, PaireNoFormeNoMot::kIndiceDefaut, mot));
        nbk::TamponMemoire octets;
        SerialisePaireNoFormeNoMot::Ecris(octets, liste);
        ecrivain.Ajoute(cle, octets);
    }
    nbk::TamponMemoire table;
    ecrivain.Ecris(table);
    return table;
}

} // namespace

// Works in three phases: number the forms and anagram keys, encode strings and word records into
// separate buffers, then write the sections in file order. The buffers are needed because sizes
// and offsets precede the data they describe. Throws std::runtime_error on a bad source or when
// the keys do not fit the layout.
std::vector<unsigned char> EcrisGlossaire(std::string const &texte, OptionsEcriture const &options)
{
    Source const source = Lis(texte);
    uint32_t const version = options.version;

    // Forms and their words, in source order.
    std::set<std::string> textes;
    for (Mot const &m : source.mots) {
        textes.insert(m.forme);
        for (auto const &f : m.flechies)
            textes.insert(f.second);
    }
    Automate const formes(textes);
    // Indexed by form number, not by the sorted order of textes.
    std::vector<std::vector<uint32_t>> motsParForme(textes.size());
    for (std::size_t i = 0; i < source.mots.size(); ++i) {
        uint32_t const noMot = static_cast<uint32_t>(i + 1);
        // A word whose inflection is spelled like its headword is listed once under that form.
        // Duplicates would lengthen the list and use up position bits in the form keys.
        std::set<uint32_t> vues;
        auto note = [&](std::string const &forme) {
            uint32_t const f = formes.nos.at(forme);
            if (vues.insert(f).second)
                motsParForme[f].push_back(noMot);
        };
        note(source.mots[i].forme);
        for (auto const &f : source.mots[i].flechies)
            note(f.second);
    }
    // The set gives the automaton its distinct keys; the map remembers which form numbers share
    // each of them.
    std::set<std::string> cles;
    std::map<std::string, std::vector<uint32_t>> formesParCle;
    for (std::string const &t : textes) {
        std::string const cle = CleAnagramme(t);
        cles.insert(cle);
        formesParCle[cle].push_back(formes.nos.at(t));
    }
    Automate const anagrammes(cles);

    // The string store: the info strings (unless they have their own store),
    // then the text traits.
    nbk::TamponMemoire stockInfos;
    nbk::TamponMemoire stockChaines;
    nbk::EncodageParBlocCompresse encodageInfos(stockInfos, 4096, nbk::kCompressionZlib);
    nbk::EncodageParBlocCompresse encodageChaines(stockChaines, 4096, nbk::kCompressionZlib);
    bool const infosAPart = version >= kVersionStockInfos;
    // Parallel to source.infos: entry i is the place of info string i, read back when the
    // directory is written.
    std::vector<nbk::_typPositionEncodageBloc> positionsInfos;
    for (auto const &[type, t] : source.infos)
        positionsInfos.push_back((infosAPart ? encodageInfos : encodageChaines)
                                     .EncodeChaine(ChaineUTF8(t), nbk::ChaineN::kCodageUTF8));

    nbk::EcrivainDonneesIndexeesParNo fiches;
    for (Mot const &m : source.mots) {
        nbk::TamponMemoire fiche;
        // The record opens with its own word number. One record is added per turn, so the count
        // plus 1 equals the number used in motsParForme.
        Elias(fiche, fiches.NbEntrees() + 1);
        Elias(fiche, formes.nos.at(m.forme));
        Elias(fiche, m.categorie);
        Elias(fiche, m.flechies.size());
        for (auto const &[type, f] : m.flechies) {
            Octet(fiche, type);
            Elias(fiche, formes.nos.at(f));
        }
        Elias(fiche, m.traits.size());
        for (auto const &[a, b] : m.traits) {
            Elias(fiche, a);
            Elias(fiche, b);
        }
        Elias(fiche, m.traitsChaine.size());
        for (auto const &[cle, t] : m.traitsChaine) {
            // The text goes into the shared store and the record keeps only its block position and
            // offset, so a record can be written only after its texts are encoded.
            nbk::_typPositionEncodageBloc const p = encodageChaines.EncodeChaine(ChaineUTF8(t),
                                                                                nbk::ChaineN::kCodageUTF8);
            Elias(fiche, cle);
            Elias(fiche, p.positionBloc);
            Elias(fiche, p.offset);
        }
        fiches.Ajoute(fiche);
    }
    // Both encoders must be ended before the sizes of their buffers are taken and the buffers
    // copied below.
    encodageInfos.TermineEncodage();
    encodageChaines.TermineEncodage();

    nbk::TamponMemoire sortie;
    sortie.Mets(reinterpret_cast<unsigned char const *>("\x47\x45\xDD\xCC"), 4);
    nbk::Serialiseur<unsigned int>::Ecris(sortie, version);
    for (std::size_t i = 0; i < source.infos.size(); ++i) {
        nbk::Serialiseur<unsigned short>::Ecris(sortie, source.infos[i].first);
        Elias(sortie, positionsInfos[i].positionBloc);
        Elias(sortie, positionsInfos[i].offset);
    }
    // Ends the info directory; it is written even when there is no info string.
    nbk::Serialiseur<unsigned short>::Ecris(sortie, 0);
    if (infosAPart) {
        Elias(sortie, stockInfos.Taille());
        Ajoute(sortie, stockInfos);
    }

    Ajoute(sortie, formes.octets);
    nbk::EcrivainDonneesIndexeesParNo mots;
    // Lists are added in form-number order, so a list's position is the form number the automaton
    // gives.
    for (std::vector<uint32_t> const &liste : motsParForme)
        mots.AjouteInfos(liste);
    mots.Ecris(sortie);
    Ajoute(sortie, formes.octets); // the prefix mode searches the same forms
    fiches.Ecris(sortie);
    Elias(sortie, stockChaines.Taille());
    Ajoute(sortie, stockChaines);
    Ajoute(sortie, anagrammes.octets);
    nbk::EcrivainDonneesIndexeesParNo parCle;
    // formesParCle is sorted by key text, whereas readers reach a list by the key's automaton
    // number; the lists are put in that order first.
    std::vector<std::vector<uint32_t>> listesCles(cles.size());
    for (auto const &[cle, nos] : formesParCle)
        listesCles[anagrammes.nos.at(cle)] = nos;
    for (std::vector<uint32_t> const &liste : listesCles)
        parCle.AjouteInfos(liste);
    parCle.Ecris(sortie);

    // The same word lists as above, in the framing of the advanced search. They are built for
    // every version, but their place in the output depends on it.
    std::vector<nbk::TamponMemoire> listesRA;
    for (std::vector<uint32_t> const &liste : motsParForme) {
        listesRA.emplace_back();
        EcrisListeNoForme(listesRA.back(), liste);
    }
    nbk::TamponMemoire const motsRA = EcrisDonneesSimples(listesRA);
    if (version >= kVersionMotsParFormeRA)
        Ajoute(sortie, motsRA);

    // A form key holds the form number and, above it, the word's position in the
    // form's word list: both must fit in 24 bits. Layouts that cannot store the
    // counts use 18 and 2.
    std::size_t plusLongue = 0;
    // The longest list decides how many position bits a form key needs.
    for (std::vector<uint32_t> const &liste : motsParForme)
        plusLongue = std::max(plusLongue, liste.size());
    bool const bitsStockes = version >= kVersionEnteteRA || (version & 1) == 0;
    // The usual 18 and 2 when they suffice; otherwise the form numbers take the
    // bits they need and the positions the rest.
    uint8_t nbBitsNoForme = 18;
    uint8_t nbBitsIndice = 2;
    // With 300000 forms, Bits gives 19, which leaves 24 - 19 = 5 position bits, enough for 32
    // words per form. The writer stops if the longest list needs more, if the form numbers exceed
    // 24 bits, or if the layout has nowhere to store the new counts.
    if (Bits(textes.size()) > nbBitsNoForme || Bits(plusLongue) > nbBitsIndice) {
        nbBitsNoForme = std::max<uint8_t>(1, Bits(textes.size()));
        // The min keeps the subtraction from going below 0 when the forms need more than 24 bits;
        // the next test then refuses them.
        nbBitsIndice = static_cast<uint8_t>(24 - std::min<uint8_t>(24, nbBitsNoForme));
        if (nbBitsNoForme > 24 || Bits(plusLongue) > nbBitsIndice || !bitsStockes)
            throw std::runtime_error("trop de formes ou de mots par forme pour cette version");
    }
    // noMot must be in the list of that form, otherwise the position would be the list's length.
    // With 18 bits, the second word of form 5 has i = 1 and the key (1 << 18) | 5 = 262149.
    auto cle = [&](uint32_t forme, uint32_t noMot) {
        std::vector<uint32_t> const &liste = motsParForme[forme];
        auto const i = static_cast<uint32_t>(std::find(liste.begin(), liste.end(), noMot) - liste.begin());
        return (i << nbBitsNoForme) | forme;
    };

    if (version >= kVersionEnteteRA) {
        Octet(sortie, nbBitsNoForme);
        Octet(sortie, nbBitsIndice);
        Elias(sortie, options.valeur);
    }
    if ((version & 1) == 0) {
        // Later layouts have already written the two counts above, so they appear once in either
        // case.
        if (version < kVersionEnteteRA) {
            Octet(sortie, nbBitsNoForme);
            Octet(sortie, nbBitsIndice);
        }
        // The letter counts of every form, the categories of the headwords, and
        // the flag bytes of the words; the last give their keys through the
        // form-key table (entry n holds the key of word n's headword), so that
        // readers meet both kinds of key.
        std::map<uint64_t, std::vector<PaireRA>> parLettres, parCategorie, parDrapeaux;
        for (std::string const &t : textes) {
            uint32_t const f = formes.nos.at(t);
            // Taken from the ChaineN because the byte size would count accented letters twice:
            // "été" has 5 bytes in UTF-8.
            uint64_t const lettres = ChaineUTF8(t).Longueur();
            // A word enters once per distinct form, so two of its forms with the same length give
            // two pairs under that length, with different keys.
            for (uint32_t n : motsParForme[f])
                parLettres[lettres].emplace_back(cle(f, n), n);
        }
        // Word numbers start at 1; entry 0 is a filler that keeps the index equal to the word
        // number.
        std::vector<uint32_t> clesFormes(source.mots.size() + 1, 0);
        for (std::size_t i = 0; i < source.mots.size(); ++i) {
            uint32_t const n = static_cast<uint32_t>(i + 1);
            clesFormes[n] = cle(formes.nos.at(source.mots[i].forme), n);
            parCategorie[source.mots[i].categorie].emplace_back(clesFormes[n], n);
            // 0xFFFFFF takes the place of the form key, and the word number beside it is the index
            // into clesFormes.
            parDrapeaux[source.mots[i].drapeaux].emplace_back(0xFFFFFF, n);
        }
        nbk::TamponMemoire const tableLettres = TableCles(parLettres);
        nbk::TamponMemoire const tableDrapeaux = TableCles(parDrapeaux);
        nbk::TamponMemoire const tableCategories = TableCles(parCategorie);
        // After the base: the three tables, then (old layouts) the words per
        // form of the advanced search, then the form-key table.
        uint64_t const o1 = 0, o2 = tableLettres.Taille(), o3 = o2 + tableDrapeaux.Taille();
        uint64_t const o4 = o3 + tableCategories.Taille();
        uint64_t const p = o4 + (version < kVersionMotsParFormeRA ? motsRA.Taille() : 0);
        Elias(sortie, o1);
        Elias(sortie, o2);
        Elias(sortie, o3);
        if (version < kVersionMotsParFormeRA)
            Elias(sortie, o4);
        Elias(sortie, p);
        Ajoute(sortie, tableLettres);
        Ajoute(sortie, tableDrapeaux);
        Ajoute(sortie, tableCategories);
        if (version < kVersionMotsParFormeRA)
            Ajoute(sortie, motsRA);
        if (version >= kVersionCompteCles)
            Elias(sortie, clesFormes.size());
        // Three bytes are enough because the bit counts were held to 24 in total.
        for (uint32_t c : clesFormes)
            nbk::SerialiseurTroisOctets::Ecris(sortie, c);
    }
    sortie.PositionneAuDebut();
    unsigned char const *debut = sortie.DonneAdresse();
    return std::vector<unsigned char>(debut, debut + sortie.Taille());
}

} // namespace glossaires
