// The reader of the combinations data: set-up (word tables, mappings, small
// indexes), the word lists, citations, lexical fields, translations and the
// counts. The records themselves are decoded in CtrlCombiRecords.cpp.

#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/CtrlCombi_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <zlib.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/RoutinesAssociation.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/VariantesCombi.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/MotResultat.h"

namespace ctrlcombi {

// A file read whole into a padded buffer; false when it cannot be read.
bool LisFichierEntier(UniChemin const &chemin, std::vector<unsigned char> &octets, int64_t &taille)
{
    // Any failure to map or copy becomes false, and each caller decides how serious that is: the
    // word tables throw, while the small indexes just stay empty.
    try {
        nbk::FichierMMap fichier(chemin, 2);
        taille = int64_t(fichier.Taille());
        fichier.PositionneAuDebut();
        return ctrlcombi::CopieBornee(static_cast<unsigned char const *>(fichier.DonneAdresse()), taille, 0, taille, octets);
    } catch (...) {
        return false;
    }
}

std::unique_ptr<nbk::FichierMMap> Mappe(UniChemin const &chemin)
{
    // Null replaces the exception, so a missing file can end one part of the set-up without
    // unwinding the rest.
    try {
        return std::make_unique<nbk::FichierMMap>(chemin, 2);
    } catch (...) {
        return nullptr;
    }
}

unsigned char const *Adresse(nbk::FichierMMap *fichier)
{
    if (!fichier)
        return nullptr;
    // Goes back to the start before asking for the address, because callers index the result from
    // byte 0 of the file.
    fichier->PositionneAuDebut();
    return fichier->DonneAdresse();
}

// The little-endian unsigned number of n bytes (n <= 8) at p.
uint64_t LisLE(unsigned char const *p, int n)
{
    // Starts from the last byte, the most significant: bytes 64 00 (hex) give 0x0064. With n above
    // 8 the high bytes would be shifted out.
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

} // namespace ctrlcombi


CtrlCombiPub::~CtrlCombiPub() = default;

CtrlCombiPub *CtrlCombiPub::CreeInstance(AssistantCombi *assistant)
{
    // The caller owns the controller and gets one even when no data could be opened; its lookups
    // then find nothing.
    auto *ctrl = new CtrlCombi(assistant);
    ctrl->LisDonnees();
    return ctrl;
}

CtrlCombi::CtrlCombi() = default;

CtrlCombi::CtrlCombi(AssistantCombi *assistant_) : assistant(assistant_)
{
    if (assistant) {
        // The assistant receives pointers into this controller's own tables and fills them in
        // place. The array has eight slots, so tables may not grow beyond eight without it.
        std::array<TableHuffman *, 8> adresses{};
        for (size_t i = 0; i < tables.size(); ++i)
            adresses[i] = &tables[i];
        assistant->RemplisTables(adresses.data());
    }
}

// The shared string codes stay: the other language's controller may decode with
// them.
CtrlCombi::~CtrlCombi() = default;

UniChemin CtrlCombi::Chemin(char const *nom) const
{
    UniChaine chemin = dossier;
    chemin += UniChaine(u"/");
    chemin += UniChaine(nom, UniChaine::kCodageUTF8);
    return UniChemin(chemin);
}

nbk::ChaineN::Codage CtrlCombi::Codage() const
{
    // Depends on version, which OuvreFichiersCombis takes from the combinations file; any text
    // decoded before that would use the default version's encoding.
    return version < 13 ? nbk::ChaineN::kCodageMacRoman : nbk::ChaineN::kCodageUTF8;
}

void CtrlCombi::LisDonnees()
{
    if (!assistant)
        return;
    UniChaine rep = assistant->DonneRepDicos();
    rep += UniChaine(u"/Combi");
    if (!RoutinesRepertoire::RepertoireLisible(rep))
        return;
    dossier = UniChemin(rep);
    try {
        LisTablesMots();
    } catch (...) {
        // A refused word table ends the set-up: no other file is opened.
        return;
    }
    // The word tables are read first because they hold the offsets into the lists and the lexical
    // fields. A missing combinations file only returns from the first call, so the lexical fields
    // are still opened.
    OuvreFichiersCombis();
    OuvreChampsLexicaux();
}

void CtrlCombi::LisTablesMots()
{
    std::vector<unsigned char> octets;
    int64_t taille = 0;
    if (!ctrlcombi::LisFichierEntier(Chemin("Combi.08.psi"), octets, taille))
        throw nbk::exceptions::TableNonValide(UniChaine(u"Combi.08.psi"));
    nbk::TamponMemoire flux(reinterpret_cast<char *>(octets.data()), uint64_t(taille), false);
    // refuse always throws, so the code after each test may rely on the condition it checked.
    auto refuse = [](char16_t const *message) { throw nbk::exceptions::TableNonValide(UniChaine(message)); };
    uint64_t nbTables = 0;
    nbk::SerialiseurVarElias::Lis(flux, &nbTables);
    // Recomputed from the stream position at each call, so every size test sees what is left at
    // that moment.
    auto reste = [&]() { return uint64_t(taille) - flux.DonnePosition(); };
    for (uint64_t t = 0; t < nbTables; ++t) {
        // Seven bytes are the category byte and the six-byte header read next.
        if (reste() < 7)
            refuse(u"Table tronquée");
        unsigned char categ = 0;
        flux.Donne(1, &categ);
        unsigned char entete[6];
        flux.Donne(6, entete);
        if (ctrlcombi::LisLE(entete, 2) != 0x0064)
            refuse(u"Version non gérée");
        int const largeur = entete[2];
        if (ctrlcombi::LisLE(entete + 4, 2) != 1)
            refuse(u"Le nombre d'octets pour les infos est incorrect");
        // The width must be checked before the read: a width of 8 needs 2 * 8 + 4 = 20 bytes,
        // exactly the size of nombres, and a larger one would overrun it.
        if (largeur < 1 || largeur > 8 || reste() < uint64_t(2 * largeur + 4))
            refuse(u"Table tronquée");
        unsigned char nombres[20];
        flux.Donne(uint64_t(2 * largeur + 4), nombres);
        auto table = std::make_unique<TableMots>();
        table->nbCases = ctrlcombi::LisLE(nombres, largeur);
        table->nbElements = ctrlcombi::LisLE(nombres + largeur, largeur);
        float charge = 0;
        // Copied byte for byte, so the stored float is taken in the byte order of the machine. The
        // negated test that follows also refuses NaN, for which both comparisons are false.
        std::memcpy(&charge, nombres + 2 * largeur, 4);
        if (!(charge > 0.0f && charge < 1.0f))
            refuse(u"Le facteur de chargement doit être entre 0 et 1");
        // A completely full table is accepted, which is why TrouveInfoMot cannot count on meeting
        // an empty slot.
        if ((table->nbCases == 0 && table->nbElements != 0) || table->nbCases < table->nbElements)
            refuse(u"Le nombre d'éléments dépasse la taille de la table");
        // A table without elements has no slots read, even if it declares some; cases then stays
        // empty, and TrouveInfoMot tests for that before probing.
        if (table->nbElements != 0) {
            // Every slot takes at least its presence byte.
            if (table->nbCases > reste())
                refuse(u"Table tronquée");
            table->cases.resize(size_t(table->nbCases));
            for (CaseMot &c : table->cases) {
                unsigned char present = 0;
                // An empty slot is one byte long, an occupied one 33. It still keeps its index in
                // cases, because the probing in TrouveInfoMot depends on each slot's position.
                flux.Donne(1, &present);
                if (present == 0)
                    continue;
                if (reste() < 32)
                    refuse(u"Table tronquée");
                // The record is packed without padding, so fields fall on odd offsets and are
                // assembled byte by byte: the four group counts lie at 15, 17, 19 and 21, and the
                // field offset follows at 23.
                unsigned char s[32];
                flux.Donne(32, s);
                c.occupee = true;
                c.cle = int32_t(ctrlcombi::LisLE(s, 4));
                InfoMotCombi &i = c.info;
                i.decalageListes = uint32_t(ctrlcombi::LisLE(s + 4, 4));
                i.nbCombis = uint16_t(ctrlcombi::LisLE(s + 8, 2));
                i.nbCombisFiltrees = uint16_t(ctrlcombi::LisLE(s + 10, 2));
                i.largeurMarques = s[12];
                i.nbCitations = s[13];
                i.nbCitationsFiltrees = s[14];
                for (int g = 0; g < 4; ++g)
                    i.nbParGroupe[size_t(g)] = uint16_t(ctrlcombi::LisLE(s + 15 + 2 * g, 2));
                i.decalageChamp = uint32_t(ctrlcombi::LisLE(s + 23, 4));
                i.nbChamp = uint16_t(ctrlcombi::LisLE(s + 27, 2));
                i.nbChampFiltre = uint16_t(ctrlcombi::LisLE(s + 29, 2));
                i.nbGroupesChamp = s[31];
            }
        }
        // The category is the index, so gaps stay null: a first table of category 3 makes four
        // entries, three of them null. A later table of the same category replaces the earlier
        // one.
        if (tablesMots.size() <= categ)
            tablesMots.resize(size_t(categ) + 1);
        tablesMots[categ] = std::move(table);
    }
}

void CtrlCombi::OuvreFichiersCombis()
{
    // The lists, lengths and combinations files are all needed. The raw addresses are set only
    // once the three are mapped, so a partial set leaves them unset.
    fichierListes = ctrlcombi::Mappe(Chemin("Combi.07.psi"));
    if (!fichierListes)
        return;
    LisDebutsBlocsCombis();
    fichierLongueurs = ctrlcombi::Mappe(Chemin("Combi.05.psi"));
    if (!fichierLongueurs)
        return;
    fichierCombis = ctrlcombi::Mappe(Chemin("Combi.04.psi"));
    if (!fichierCombis)
        return;
    fichierCitations = ctrlcombi::Mappe(Chemin("Combi.01.psi"));
    listes = ctrlcombi::Adresse(fichierListes.get());
    tailleListes = int64_t(fichierListes->Taille());
    longueurs = ctrlcombi::Adresse(fichierLongueurs.get());
    tailleLongueurs = int64_t(fichierLongueurs->Taille());
    combis = ctrlcombi::Adresse(fichierCombis.get());
    tailleCombis = int64_t(fichierCombis->Taille());
    // Must come before LisPrepositions, whose texts are decoded according to version. A first byte
    // out of range leaves the default version in place.
    if (tailleCombis >= 1 && combis[0] >= 1 && combis[0] <= kVersionDonnees)
        version = combis[0];
    LisPrepositions();
    std::vector<unsigned char> entete;
    if (ctrlcombi::CopieBornee(longueurs, tailleLongueurs, 0, std::min<int64_t>(tailleLongueurs, 7), entete)
        && tailleLongueurs >= 7) {
        // Skips the first 32 bits and reads 21, ending at bit 53, which is why seven bytes are
        // enough. A shorter file leaves nbCombis as it was.
        ctrlcombi::Curseur c{entete.data(), 32, 53};
        nbCombis = int32_t(c.Lis(21));
    }
    if (fichierCitations) {
        // Taken once: the readers never move the mapping's position.
        textesCitations = ctrlcombi::Adresse(fichierCitations.get());
        tailleTextesCitations = int64_t(fichierCitations->Taille());
        LisIndexCitations();
        CodeHuffmanUniChaineCombi::Partagee();
        try {
            fichierSources = std::make_unique<nbk::FichierMMap>(Chemin("Combi.03.psi"), 2);
            sources = std::make_unique<nbk::DonneesSimpleIndexeesParNo>(fichierSources.get(), 0);
            // Capped because citation source numbers are compared with it as signed 32-bit values.
            nbSources = int32_t(std::min<uint64_t>(sources->DonneNbEntrees(), INT32_MAX));
        } catch (...) {
            sources.reset();
            return;
        }
    }
    // The translations are optional: without the file, or when it cannot be opened, traductions
    // stays null and LisTraductions gives an empty list.
    if (nbk::Fichier::FichierExiste(Chemin("Combi.11.psi"))) {
        CodeHuffmanUniChaineCombiTraductions::Partagee();
        try {
            fichierTraductions = std::make_unique<nbk::FichierMMap>(Chemin("Combi.11.psi"), 2);
            traductions = std::make_unique<nbk::DonneesSimpleIndexeesParNo>(fichierTraductions.get(), 0);
        } catch (...) {
            traductions.reset();
        }
    }
}

void CtrlCombi::OuvreChampsLexicaux()
{
    fichierChamps = ctrlcombi::Mappe(Chemin("Combi.10.psi"));
    if (fichierChamps) {
        champs = ctrlcombi::Adresse(fichierChamps.get());
        tailleChamps = int64_t(fichierChamps->Taille());
    }
}

void CtrlCombi::LisDebutsBlocsCombis()
{
    std::vector<unsigned char> octets;
    int64_t taille = 0;
    if (!ctrlcombi::LisFichierEntier(Chemin("Combi.06.psi"), octets, taille))
        return;
    // Reading starts after the first 32 bits, with a 14-bit count followed by that many 14-bit
    // lengths.
    ctrlcombi::Curseur c{octets.data(), 32, uint64_t(taille) * 8};
    uint32_t const nb = c.Lis(14);
    std::vector<int32_t> debuts;
    // The file stores lengths, and the starts are their running sum from 4: lengths 100 and 250
    // give starts 4 and 104.
    int64_t debut = 4;
    for (uint32_t i = 0; i < nb && !c.echec; ++i) {
        debuts.push_back(int32_t(debut));
        debut += c.Lis(14);
    }
    // All or nothing: a truncated index leaves debutsBlocs unchanged instead of holding a partial
    // list.
    if (!c.echec)
        debutsBlocs = std::move(debuts);
}

void CtrlCombi::LisPrepositions()
{
    std::vector<unsigned char> octets;
    int64_t taille = 0;
    if (!ctrlcombi::LisFichierEntier(Chemin("Combi.09.psi"), octets, taille) || taille < 8)
        return;
    // The limit is 64 bits, the whole header: 32 skipped, 12 for the count, 20 for the inflated
    // size. The compressed texts begin right after, at byte 8.
    ctrlcombi::Curseur c{octets.data(), 32, 64};
    uint32_t const nb = c.Lis(12);
    uint32_t const tailleInflatee = c.Lis(20);
    std::vector<unsigned char> texte(size_t(tailleInflatee) + 1, 0);
    uLongf longueur = tailleInflatee;
    // The inflated size must be exactly the declared one; a shorter result is refused like a zlib
    // error.
    if (uncompress(texte.data(), &longueur, octets.data() + 8, uLong(taille - 8)) != Z_OK
        || longueur != tailleInflatee)
        return;
    std::vector<nbk::ChaineN> lues;
    size_t p = 0;
    for (uint32_t i = 0; i < nb; ++i) {
        auto const *debut = reinterpret_cast<char const *>(texte.data() + p);
        // The search is bounded by what was inflated. When p has reached the end the length is
        // zero, so nothing is found and the table is refused.
        auto const *fin = static_cast<unsigned char const *>(std::memchr(texte.data() + p, 0, longueur - p));
        if (p >= longueur || fin == nullptr)
            return;
        size_t const n = size_t(fin - (texte.data() + p));
        lues.emplace_back(debut, Codage(), n);
        p += n + 1;
    }
    prepositions = std::move(lues);
    // Filled only after every text was read. If a text occurs twice, emplace keeps the first
    // number.
    for (size_t i = 0; i < prepositions.size(); ++i)
        nosPrepositions.emplace(std::u16string(prepositions[i].Prete()), int32_t(i));
}

void CtrlCombi::LisIndexCitations()
{
    std::vector<unsigned char> octets;
    int64_t taille = 0;
    if (!ctrlcombi::LisFichierEntier(Chemin("Combi.02.psi"), octets, taille))
        return;
    ctrlcombi::Curseur c{octets.data(), 32, uint64_t(taille) * 8};
    uint32_t const nb = c.Lis(16);
    // Each pair is the compressed length of a block, then its start. Lengths 900 and 700 give
    // (900, 4) and (700, 904).
    std::vector<std::pair<int32_t, int64_t>> blocs;
    int64_t debut = 4;
    for (uint32_t i = 0; i < nb && !c.echec; ++i) {
        int32_t const longueur = int32_t(c.Lis(19));
        blocs.emplace_back(longueur, debut);
        debut += longueur;
    }
    if (!c.echec)
        blocsCitations = std::move(blocs);
}

// ---- Prepositions and the word tables ----

int32_t CtrlCombi::DonneNoPreposition(nbk::ChaineN const &texte) const
{
    // Zero stands for both an empty and an unknown preposition, so a caller cannot tell these from
    // entry 0.
    if (texte.EstVide())
        return 0;
    auto const it = nosPrepositions.find(std::u16string(texte.Prete()));
    return it == nosPrepositions.end() ? 0 : it->second;
}

nbk::ChaineN const &CtrlCombi::DonnePreposition(int32_t no) const
{
    // A static empty text lets the function return a reference even for a number out of range.
    static nbk::ChaineN const vide;
    return no >= 0 && size_t(no) < prepositions.size() ? prepositions[size_t(no)] : vide;
}

InfoMotCombi const *CtrlCombi::TrouveInfoMot(uint8_t categ, int32_t noMot) const
{
    if (categ >= tablesMots.size() || !tablesMots[categ])
        return nullptr;
    TableMots const &table = *tablesMots[categ];
    if (table.nbElements == 0 || table.cases.empty())
        return nullptr;
    uint64_t const s = table.nbCases;
    // Goes through the unsigned 32-bit type so that a negative number is not sign-extended: -1
    // becomes 4294967295 before the modulo.
    auto const cle = uint64_t(uint32_t(noMot));
    // Open addressing with a step that depends on the key. With 11 slots, key 25 starts at 3, and
    // a step of 4 would then visit 7, 0 and 4. The start and step must be those the stored table
    // was built with, or present words would be missed.
    uint64_t const depart = cle % s;
    uint64_t const pas = nbk::TableHacheNoyau::Pas(cle, s) % s;
    uint64_t i = depart;
    do {
        CaseMot const &c = table.cases[size_t(i)];
        // An empty slot ends the chain: had the word been stored, it would have been met by now.
        if (!c.occupee)
            return nullptr;
        if (c.cle == noMot)
            return &c.info;
        i = (i + pas) % s;
    } while (i != depart && pas != 0);
    return nullptr;
}

InfoMotCombi const *CtrlCombi::TrouveInfoMot(InterfaceRovavo_MotResultat const *mot) const
{
    // The cast gives null for a null word as well as for another class, so both are answered with
    // null.
    auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
    if (impl == nullptr || !impl->EstIdentDicoMerlace())
        return nullptr;
    int32_t const categ = impl->DonneCategCombi();
    // Checked before narrowing to a byte, since 256 would otherwise become category 0.
    if (categ < 0 || categ > 255)
        return nullptr;
    return TrouveInfoMot(uint8_t(categ), impl->NoMotRepresentant());
}

// ---- Lists of a word ----

bool CtrlCombi::LisListeCombisMot(InfoMotCombi const &mot, std::vector<EntreeListeCombi> &liste, int groupe,
                                  bool fusion) const
{
    // Group 0 asks for all the groups, and 2 to 5 for a single one, whose count is at index groupe
    // - 2.
    if (groupe == 1 || groupe > 5 || groupe < 0)
        return false;
    int64_t total = 0;
    for (uint16_t n : mot.nbParGroupe)
        total += n;
    if (total == 0 || mot.decalageListes == 0)
        return false;
    if (groupe >= 2 && mot.nbParGroupe[size_t(groupe - 2)] == 0)
        return false;
    std::vector<unsigned char> octets;
    // Entries take 22 bits each, rounded up to whole bytes at the end: 3 entries are 66 bits, so 9
    // bytes.
    if (!ctrlcombi::CopieBornee(listes, tailleListes, mot.decalageListes, (total * 22 + 7) / 8, octets))
        return false;
    ctrlcombi::Curseur c{octets.data(), 0, uint64_t(total) * 22};
    for (int g = 2; g <= 5; ++g) {
        uint16_t const n = mot.nbParGroupe[size_t(g - 2)];
        if (groupe != 0 && groupe != g) {
            // The groups follow one another without separators, so an unwanted one must still be
            // stepped over for the next to be read correctly.
            c.position += uint64_t(n) * 22;
            continue;
        }
        size_t const avant = liste.size();
        for (uint16_t i = 0; i < n; ++i) {
            EntreeListeCombi e;
            e.no = int32_t(c.Lis(21));
            e.drapeau = c.Lis(1) != 0;
            liste.push_back(e);
        }
        // The merge needs both halves sorted by number: the new group, and everything already in
        // the list, including entries the caller brought. Without fusion the groups simply follow
        // one another.
        if (fusion && avant > 0)
            std::inplace_merge(liste.begin(), liste.begin() + std::ptrdiff_t(avant), liste.end(),
                               [](EntreeListeCombi const &a, EntreeListeCombi const &b) { return a.no < b.no; });
    }
    // On false, entries read before the failure remain in the list.
    return !c.echec;
}

bool CtrlCombi::LisListeCitationsMot(InfoMotCombi const &mot, std::vector<EntreeCitationMot> &liste) const
{
    if (mot.nbCitations == 0 || mot.decalageListes == 0)
        return false;
    int64_t total = 0;
    for (uint16_t n : mot.nbParGroupe)
        total += n;
    // The citations come right after the word's combination entries, from the next whole byte:
    // with 3 entries they begin 9 bytes past the offset. Each takes 32 bits, split 21, 7 and 4.
    int64_t const debut = mot.decalageListes + (total * 22 + 7) / 8;
    std::vector<unsigned char> octets;
    if (!ctrlcombi::CopieBornee(listes, tailleListes, debut, int64_t(mot.nbCitations) * 4, octets))
        return false;
    ctrlcombi::Curseur c{octets.data(), 0, uint64_t(mot.nbCitations) * 32};
    for (int i = 0; i < mot.nbCitations; ++i) {
        EntreeCitationMot e;
        e.no = int32_t(c.Lis(21));
        e.debut = int32_t(c.Lis(7));
        e.longueur = int32_t(c.Lis(4));
        liste.push_back(e);
    }
    return true;
}

// ---- Citations ----

bool CtrlCombi::LisCitation(int32_t n, CitationAffichee &citation) const
{
    if (n == kCitationJamaisLue)
        return false;
    if (assistant)
        citation.langue = static_cast<int32_t>(assistant->DonneLangue());
    if (n < 0 || !fichierCitations)
        return false;
    // A block holds 512 citations: number 1300 is in block 2, at rank 1300 - 1024 = 276.
    size_t const bloc = size_t(n / 512);
    if (bloc >= blocsCitations.size())
        return false;
    auto const [longueur, debut] = blocsCitations[bloc];
    unsigned char const *donnees = textesCitations;
    // Keeps the compressed block within the mapped file before zlib reads it.
    if (donnees == nullptr || longueur <= 0 || debut + longueur > tailleTextesCitations)
        return false;
    // One inflation buffer per thread, kept from one citation to the next.
    thread_local std::vector<unsigned char> inflate;
    if (inflate.size() < size_t(longueur) * 4 + 1)
        inflate.resize(size_t(longueur) * 4 + 1);
    // Gives zlib four times the compressed length; a block that inflates to more makes uncompress
    // fail, and the citation is refused.
    uLongf tailleInflatee = uLongf(longueur) * 4;
    if (uncompress(inflate.data(), &tailleInflatee, donnees + debut, uLong(longueur)) != Z_OK)
        return false;
    size_t p = 0;
    // Finds the zero that ends the text starting at depuis, or SIZE_MAX when there is none.
    // Testing depuis first keeps the subtraction from wrapping around.
    auto finTexte = [&](size_t depuis) -> size_t {
        auto const *nul = static_cast<unsigned char const *>(
            depuis < tailleInflatee ? std::memchr(inflate.data() + depuis, 0, tailleInflatee - depuis) : nullptr);
        return nul ? size_t(nul - inflate.data()) : SIZE_MAX;
    };
    // Records vary in length, so the ones before must be walked from the start of the block. Each
    // is a text, its zero and two bytes: a 10-byte text at 0 has its zero at 10, and the next
    // begins at 13.
    for (int i = 0; i < n % 512; ++i) {
        size_t const nul = finTexte(p);
        if (nul == SIZE_MAX || nul + 3 > tailleInflatee)
            return false;
        p = nul + 3;
    }
    size_t const nul = finTexte(p);
    if (nul == SIZE_MAX || nul - p > 1000 || nul + 3 > tailleInflatee)
        return false;
    citation.texte = nbk::ChaineN(reinterpret_cast<char const *>(inflate.data() + p), Codage(), nul - p);
    // The two bytes are big-endian, unlike the word tables: the low bit is the censorable flag and
    // the other 15 the source number. Bytes 01 05 (hex) make 261, so source 130, censorable.
    unsigned int const mot16 = (unsigned(inflate[nul + 1]) << 8) | inflate[nul + 2];
    int32_t const source = int32_t(mot16 >> 1);
    citation.censurable = (mot16 & 1) != 0;
    // The text and the flag are already set at this point, so a false return does not mean the
    // citation is untouched.
    if (source < 1 || source >= nbSources || !sources)
        return false;
    try {
        // Held until the last read: positioning and reading share one stream, and another thread
        // moving it in between would mix two sources.
        nbk::StVerrouilleDMutex verrou(&sources->DonneMutex());
        sources->PositionnePourNo(uint64_t(source));
        nbk::FluxEntree &flux = *sources->DonneFlux();
        unsigned char type = 0;
        nbk::Serialiseur<unsigned char>::Lis(flux, &type);
        citation.typeSource = type;
        CodeHuffmanUniChaineCombi const *code = CodeHuffmanUniChaineCombi::Partagee();
        // The calls follow the layout of the record, type, then texts, then numbers; none of them
        // can be moved or skipped.
        for (UniChaine &s : citation.sources)
            code->DecodeLeFluxAvecLongueur(flux, s);
        for (int32_t &no : citation.nosSource)
            nbk::Serialiseur<int>::Lis(flux, &no);
    } catch (...) {
        return false;
    }
    return true;
}

// ---- Lexical fields ----

bool CtrlCombi::LisChampLexical(InfoMotCombi const &mot, std::vector<GroupeChampLexical> &groupes, float &maximum,
                                bool filtre) const
{
    // Reset before the first test, so the caller gets 0 when the word has no field.
    maximum = 0;
    if (mot.nbChamp == 0 || mot.decalageChamp == 0)
        return false;
    // A group header is 6 + 14 bits, padded to 3 bytes; an element is 18 + 10 + 5 bits, padded to
    // 5. Ten elements in two groups take 56 bytes.
    int64_t const n = 5 * int64_t(mot.nbChamp) + 3 * int64_t(mot.nbGroupesChamp);
    std::vector<unsigned char> octets;
    if (!ctrlcombi::CopieBornee(champs, tailleChamps, mot.decalageChamp, n, octets))
        return false;
    ctrlcombi::Curseur c{octets.data(), 0, uint64_t(n) * 8};
    float const base = assistant ? assistant->DonneBaseScoreChampLexical() : 0.0f;
    // Collected apart, so a truncated field adds nothing to groupes; maximum may already have
    // risen by then.
    std::vector<GroupeChampLexical> lus;
    for (int g = 0; g < mot.nbGroupesChamp; ++g) {
        GroupeChampLexical groupe;
        groupe.type = int32_t(c.Lis(6));
        groupe.nbDeclare = int32_t(c.Lis(14));
        c.AlligneOctet();
        for (int32_t i = 0; i < groupe.nbDeclare && !c.echec; ++i) {
            ElementChampLexicalLu e;
            e.noMot = int32_t(c.Lis(18));
            // The score is stored in hundredths above the base of the language: 250 gives base +
            // 2.5.
            e.score = base + float(c.Lis(10)) / 100.0f;
            e.drapeaux = uint8_t(c.Lis(5));
            // Alignment must precede the filter test, or a skipped element would leave the cursor
            // inside its padding. Filtered elements do not count towards maximum either.
            c.AlligneOctet();
            if (filtre && (e.drapeaux & 0x10))
                continue;
            groupe.elements.push_back(e);
            maximum = std::max(maximum, e.score);
        }
        if (c.echec)
            return false;
        // Drops a group whose elements were all filtered out, so callers do not meet empty groups
        // under filtering.
        if (!groupe.elements.empty())
            lus.push_back(std::move(groupe));
    }
    groupes.insert(groupes.end(), lus.begin(), lus.end());
    return true;
}

void CtrlCombi::DonneMotsChampLexical(std::set<int32_t> &mots, int32_t noMot, int32_t categ) const
{
    if (categ < 0 || categ > 255)
        return;
    InfoMotCombi const *info = TrouveInfoMot(uint8_t(categ), noMot);
    if (info == nullptr || info->decalageChamp == 0)
        return;
    std::vector<GroupeChampLexical> groupes;
    float maximum = 0;
    // Reads without the filter, so flagged words are included; the set merges a word present in
    // several groups.
    if (LisChampLexical(*info, groupes, maximum, false))
        for (GroupeChampLexical const &g : groupes)
            for (ElementChampLexicalLu const &e : g.elements)
                mots.insert(e.noMot);
}

// ---- Translations ----

void CtrlCombi::LisTraductions(ContextePerso const *contexte, int32_t noCombi,
                               nbk::ListeT<TraductionCombi> &liste) const
{
    // Emptied before any test, so an early return means no translations and not those of an
    // earlier call.
    liste.Vide();
    if (!traductions || !assistant || noCombi < 0)
        return;
    auto const source = static_cast<int32_t>(assistant->DonneLangue());
    int32_t const cible = source == 1 ? 2 : 1;
    try {
        // Protects the position of the shared stream until the end of the try block.
        nbk::StVerrouilleDMutex verrou(&traductions->DonneMutex());
        traductions->PositionnePourNo(uint64_t(noCombi));
        nbk::FluxEntree &flux = *traductions->DonneFlux();
        uint64_t nb = 0;
        nbk::SerialiseurVarElias::Lis(flux, &nb);
        // Each translation takes at least three bytes.
        if (nb > traductions->DonnePositionFinDonnees() - flux.DonnePosition())
            throw nbk::exceptions::TableNonValide(UniChaine(u"Combi.11.psi"));
        CodeHuffmanUniChaineCombiTraductions const *code = CodeHuffmanUniChaineCombiTraductions::Partagee();
        for (uint64_t i = 0; i < nb; ++i) {
            TraductionCombi t;
            code->DecodeLeFluxAvecLongueur(flux, t.texte);
            code->DecodeLeFluxAvecLongueur(flux, t.contexte);
            unsigned char type = 0;
            nbk::Serialiseur<unsigned char>::Lis(flux, &type);
            // Type 0 has no number in the stream, so reading one would shift everything after it.
            // Types 1 and 2 give a word number and any other a combination number; 1 and 3 also
            // set drapeau2.
            if (type != 0) {
                unsigned int numero = 0;
                nbk::SerialiseurTroisOctets::Lis(flux, &numero);
                t.numero = int32_t(numero);
            }
            t.estMot = type == 1 || type == 2;
            t.drapeau2 = type == 1 || type == 3;
            t.langue = static_cast<eLangue>(cible);
            t.langueCombi = static_cast<eLangue>(source);
            liste.Ajoute(t);
        }
    } catch (...) {
        // Damaged translations are none: the window shows the combination alone.
        liste.Vide();
        return;
    }
    // The lock is already released here. The variant stays empty without a context or a module for
    // the target language, and the choice is still made with it.
    nbk::ChaineN variante;
    if (contexte)
        if (LibparlanceAbs *module = DonneModuleDeLangue(static_cast<eLangue>(cible)))
            variante = module->DonneRegionGraphies(*contexte);
    for (TraductionCombi &t : liste)
        t.texte = nbk::ChaineN(combi::ChoisisVariantes(UniChaine(t.texte), source, variante).Texte());
}

// ---- Counts ----

InfoMotCombi const *CtrlCombi::InfoPourCompte(InterfaceRovavo_MotResultat const *mot, bool champ) const
{
    InfoMotCombi const *info = TrouveInfoMot(mot);
    // An offset of 0 means the word has no such data, whatever its counts say.
    if (info == nullptr || (champ ? info->decalageChamp : info->decalageListes) == 0)
        return nullptr;
    return info;
}

// Genre 0 counts combinations, 1 citations and anything else the lexical field. The total ignores
// filtering: with 12 combinations, 9 of them after filtering, total is 12 and the result 12 or 9.
int32_t CtrlCombi::Compte(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total, int genre) const
{
    if (total)
        *total = 0;
    InfoMotCombi const *info = InfoPourCompte(mot, genre == 2);
    if (info == nullptr)
        return 0;
    int32_t const tous = genre == 0 ? info->nbCombis : genre == 1 ? info->nbCitations : info->nbChamp;
    int32_t const filtres = genre == 0   ? info->nbCombisFiltrees
                            : genre == 1 ? info->nbCitationsFiltrees
                                         : info->nbChampFiltre;
    if (total)
        *total = tous;
    if (!filtrage)
        return tous;
    // mot cannot be null here, since a null word has no record and returned above. Under filtering
    // a censorable headword counts 0, though total still gives the full number.
    return mot->EstCensurable() ? 0 : filtres;
}

int32_t CtrlCombi::DonneNbCombis(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const
{
    return Compte(mot, filtrage, total, 0);
}

int32_t CtrlCombi::DonneNbCitations(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const
{
    return Compte(mot, filtrage, total, 1);
}

int32_t CtrlCombi::DonneNbChampLexical(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const
{
    return Compte(mot, filtrage, total, 2);
}

