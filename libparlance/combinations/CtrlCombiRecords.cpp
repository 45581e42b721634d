// The records of the combinations data: locating a record through the block
// starts and the 7-bit lengths, decoding it into a combination and its tree, and
// what the lexical interface reads of a word's combinations, field and citations.

#include <algorithm>
#include <cmath>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/CtrlCombi_p.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"

namespace {

// A record holds at most 127 bytes, and every node takes at least 21 bits: these
// caps are far above what a sound record needs.
constexpr int32_t kMaxNoeudsCombi = 64;
// The root is read at depth 0, so a path may hold 25 nodes. This also bounds the recursion of
// LisNoeud, and that of LisPositions over the tree it built.
constexpr int32_t kMaxProfondeurCombi = 24;

} // namespace

// Decodes one record in a single forward pass. Fields have no delimiters, so every read must
// consume exactly the bits stored, in this order, even when the value is dropped afterwards.
struct CtrlCombi::LecteurRecord {
    CtrlCombi const &ctrl;
    ctrlcombi::Curseur curseur;
    Combi &combi;

    int64_t Valeur(int table) { return curseur.Valeur(ctrl.tables[size_t(table)]); }

    // Reads a node, then each branch followed at once by its whole subtree. False means the rest
    // of the record can no longer be placed, so the whole combination is refused.
    bool LisNoeud(ArbreCombi &noeud, int32_t profondeur)
    {
        // The node count is kept in the combination and covers the whole tree, while the depth
        // concerns the current path alone.
        if (++combi.nbNoeuds > kMaxNoeudsCombi || profondeur > kMaxProfondeurCombi)
            return false;
        noeud.combi = &combi;
        noeud.noMot = int32_t(curseur.Lis(18));
        noeud.categ = uint8_t(curseur.Lis(3));
        noeud.preposition = uint32_t(Valeur(2));
        noeud.attributs = uint64_t(Valeur(3));
        if (int32_t const det = int32_t(Valeur(5)); det != 0)
            noeud.PrendsValDet(det);
        // The width and presence of the flags depend on the data version. From 21 on they are
        // stored for language 1 alone; reading them for another language would take the bits of
        // the branch count.
        if (ctrl.version >= 21) {
            if (static_cast<int32_t>(ctrl.assistant->DonneLangue()) == 1)
                noeud.drapeaux = uint8_t(Valeur(4));
        } else if (ctrl.version >= 18) {
            noeud.drapeaux = uint8_t(Valeur(4));
        } else if (ctrl.version >= 16) {
            noeud.drapeaux = uint8_t(curseur.Lis(2));
        } else {
            noeud.drapeaux = uint8_t(curseur.Lis(1));
        }
        int64_t const nbBranches = Valeur(6);
        if (curseur.echec || nbBranches < 0 || nbBranches > kMaxNoeudsCombi)
            return false;
        // The mask's width is not in the record but in the word's own entry, so the word tables
        // must be loaded first. Without that entry the following bits cannot be located, hence the
        // refusal. Word number 0 has no mask.
        if (noeud.noMot != 0) {
            InfoMotCombi const *info = ctrl.TrouveInfoMot(noeud.categ, noeud.noMot);
            if (info == nullptr || info->decalageListes == 0 || info->largeurMarques > 64)
                return false;
            if (info->largeurMarques != 0) {
                uint64_t masque = curseur.Lis64(info->largeurMarques);
                ctrl.assistant->AjusteNoSens(noeud.noMot, masque);
                noeud.masqueMarques = masque;
            }
        }
        for (int64_t i = 0; i < nbBranches; ++i) {
            std::unique_ptr<BrancheCombi> branche(noeud.NouvelleBranche());
            ArbreCombi *fille = combi.NouveauNoeud();
            if (!branche || !fille) {
                delete fille;
                return false;
            }
            branche->relation = uint8_t(curseur.Lis(5));
            branche->position = int16_t(Valeur(7));
            branche->PrendsFille(fille);
            // Attached before its subtree is read, so that after a failure the partial branch is
            // freed with the combination.
            noeud.branches.push_back(std::move(branche));
            if (!LisNoeud(*fille, profondeur + 1))
                return false;
            // Counts all descendants, not just direct daughters, so it has to follow the recursive
            // read. A node with two leaves gets 2, and a parent having that node as its single
            // daughter gets 3.
            noeud.nbFilles = uint16_t(noeud.nbFilles + fille->nbFilles + 1);
        }
        return !curseur.echec;
    }

    // The positions of the node's words in each citation, node by node.
    void LisPositions(ArbreCombi &noeud, int32_t nbCitations)
    {
        // Each node's positions start on a byte boundary, so the alignment is repeated per node,
        // in the order LisNoeud read them.
        curseur.AlligneOctet();
        noeud.debutsCitations.assign(size_t(nbCitations), 0);
        noeud.longueursCitations.assign(size_t(nbCitations), 0);
        for (int32_t c = 0; c < nbCitations; ++c) {
            noeud.debutsCitations[size_t(c)] = int32_t(curseur.Lis(7));
            int32_t longueur = int32_t(curseur.Lis(2));
            // Lengths 0 to 2 fit in two bits; 3 announces three more bits to add. Stored 3 then 4
            // gives 7, and the longest is 10.
            if (longueur == 3)
                longueur += int32_t(curseur.Lis(3));
            noeud.longueursCitations[size_t(c)] = longueur;
        }
        for (auto const &b : noeud.branches)
            LisPositions(*b->DonneFille(), nbCitations);
    }

    bool LisRec(int mode)
    {
        uint32_t const v = curseur.Lis(7);
        uint32_t const e = curseur.Lis(3);
        // The score is v × 10^(e - 1), in single precision.
        float score = float(v);
        // With v = 45, e = 0 gives 4.5, e = 1 gives 45 and e = 3 gives 4500.
        if (e == 0)
            score /= 10.0f;
        for (uint32_t i = 1; i < e; ++i)
            score *= 10.0f;
        combi.score = score;
        combi.preposition = int32_t(Valeur(2));
        int32_t const nbCitations = int32_t(curseur.Lis(3));
        combi.nbSecond = int32_t(curseur.Lis(3));
        combi.marques = uint8_t(Valeur(1));
        // The 18-bit number is present for a locution alone, so the marks must be stored before
        // this test.
        if (combi.EstLocution())
            combi.noMotLocution = int32_t(curseur.Lis(18));
        if (curseur.echec)
            return false;
        ArbreCombi *racine = combi.NouveauNoeud();
        if (racine == nullptr)
            return false;
        combi.PrendsRacine(racine);
        if (!LisNoeud(*racine, 0))
            return false;
        // Without the display bit the citations are left unread. nbSecond had to be read to
        // advance the cursor, but is cleared here.
        if ((mode & kModeAffichage) == 0) {
            combi.nbSecond = 0;
            return true;
        }
        LisPositions(*racine, nbCitations);
        std::vector<int32_t> nos;
        // The numbers follow the positions of all nodes; index c here matches index c in each
        // node's debutsCitations.
        for (int32_t c = 0; c < nbCitations; ++c)
            nos.push_back(int32_t(curseur.Lis(21)));
        if (curseur.echec)
            return false;
        combi.PrendsCitations(nos);
        return true;
    }
};

// Finds a record by adding the lengths that precede it in its block of 128 to the block's start.
// The two outputs have a meaning only when the answer is true.
bool CtrlCombi::LocaliseCombi(int32_t n, int32_t &decalage, int32_t &longueur) const
{
    if (n < 0 || n >= nbCombis)
        return false;
    size_t const bloc = size_t(n / 128);
    // A record whose block has no start cannot be placed.
    if (bloc >= debutsBlocs.size())
        return false;
    int32_t const j = n % 128;
    // The lengths begin at bit 53 and a block takes 896 bits, a whole number of bytes, so every
    // block starts at bit 5 of its first byte. Block 1 starts at bit 949, which is byte 118, bit
    // 5.
    int64_t const premier = (int64_t(bloc) * 128 * 7 + 53) / 8;
    // Enough bytes to include length j itself: for n = 130, j is 2, and 5 + 21 bits need 4 bytes.
    int64_t const nbOctets = (5 + 7 * int64_t(j + 1) + 7) / 8;
    std::vector<unsigned char> octets;
    if (!ctrlcombi::CopieBornee(longueurs, tailleLongueurs, premier, nbOctets, octets))
        return false;
    ctrlcombi::Curseur c{octets.data(), 5, uint64_t(nbOctets) * 8};
    // With a block start of 5000 and lengths 20, 31 and 18, record j = 2 lies at 5051 and has 18
    // bytes.
    int64_t somme = 0;
    for (int32_t i = 0; i < j; ++i)
        somme += c.Lis(7);
    longueur = int32_t(c.Lis(7));
    decalage = int32_t(debutsBlocs[bloc] + somme);
    return longueur > 0 && !c.echec;
}

Combi *CtrlCombi::LisCombi(InterfaceRovavoImpl *interface, int32_t n, int mode) const
{
    if (!assistant)
        return nullptr;
    int32_t decalage = 0;
    int32_t longueur = 0;
    if (!LocaliseCombi(n, decalage, longueur))
        return nullptr;
    std::vector<unsigned char> octets;
    if (!ctrlcombi::CopieBornee(combis, tailleCombis, decalage, longueur, octets))
        return nullptr;
    ctrlcombi::Curseur curseur{octets.data(), 0, uint64_t(longueur) * 8};
    auto const drapeaux = uint32_t(curseur.Valeur(tables[0]));
    // Flag 1 requires the display mode and flag 2 the analysis mode; a record carrying both is
    // read only when mode has both bits.
    if (curseur.echec || ((drapeaux & 1) && !(mode & kModeAffichage)) || ((drapeaux & 2) && !(mode & kModeAnalyse)))
        return nullptr;
    std::unique_ptr<Combi> combi(assistant->NouvelleCombi());
    if (!combi)
        return nullptr;
    combi->noCombi = n;
    combi->drapeaux = drapeaux;
    // The combination keeps pointers to this controller, the interface and its context, without
    // owning them here.
    combi->ctrl = this;
    combi->interface = interface;
    if (interface)
        combi->contexte = &interface->DonneContextePerso();
    // The reader continues from the cursor as it stands after the flags, so these must not be read
    // again.
    LecteurRecord lecteur{*this, curseur, *combi};
    if (!lecteur.LisRec(mode))
        return nullptr;
    return combi.release();
}

// ---- What the lexical interface reads ----

std::vector<ElementChampLexical> CtrlCombi::DonneChampLexical(InterfaceRovavo_MotResultat const &mot,
                                                              bool filtrage) const
{
    std::vector<ElementChampLexical> elements;
    InfoMotCombi const *info = InfoPourCompte(&mot, true);
    if (info == nullptr || (filtrage && mot.EstCensurable()))
        return elements;
    std::vector<GroupeChampLexical> groupes;
    float maximum = 0;
    if (!LisChampLexical(*info, groupes, maximum, filtrage))
        return elements;
    // Only the word number and score are filled in; the texts stay empty.
    for (GroupeChampLexical const &g : groupes)
        for (ElementChampLexicalLu const &e : g.elements)
            elements.push_back(ElementChampLexical{IdMot(nbk::ChaineN(), e.noMot), UniChaine(), e.score});
    // The stable sort keeps entries of equal score in the order of their groups.
    std::stable_sort(elements.begin(), elements.end(),
                     [](ElementChampLexical const &a, ElementChampLexical const &b) { return a.score > b.score; });
    return elements;
}

std::vector<ElementCombi> CtrlCombi::DonneCombis(InterfaceRovavo_MotResultat const &mot, bool filtrage) const
{
    std::vector<ElementCombi> elements;
    InfoMotCombi const *info = InfoPourCompte(&mot, false);
    if (info == nullptr || (filtrage && mot.EstCensurable()))
        return elements;
    std::vector<EntreeListeCombi> liste;
    if (!LisListeCombisMot(*info, liste, 0, true))
        return elements;
    auto const *impl = dynamic_cast<MotResultatImpl const *>(&mot);
    int32_t const representant = mot.NoMotRepresentant();
    // The entry's flag is not tested, so unflagged combinations are listed too. A record that
    // cannot be read is skipped without ending the list.
    for (EntreeListeCombi const &e : liste) {
        std::unique_ptr<Combi> combi(LisCombi(nullptr, e.no, kModeAffichage));
        if (!combi || (filtrage && combi->EstCensurable()))
            continue;
        uint64_t marques = 0;
        combi->DonneRacine()->AjusteNoMots(this, representant, representant, representant,
                                           uint8_t(impl ? impl->DonneCategCombi() : 0), marques, true,
                                           nbk::ChaineN());
        std::vector<uint32_t> autres;
        combi->DonneRacine()->DonneLesNosMotSaufBase(autres);
        ElementCombi element;
        element.no = e.no;
        element.texte = combi->DonneTexteCombi(&mot);
        // When the combination has several other words, the first one is taken; with none,
        // collocatif keeps its default value.
        if (!autres.empty())
            element.collocatif = IdMot(nbk::ChaineN(), int32_t(autres.front()));
        elements.push_back(std::move(element));
    }
    return elements;
}

std::unique_ptr<Combi> CtrlCombi::DonneCombi(InterfaceRovavo &interface, int32_t noCombi) const
{
    // An interface of another implementation makes the cast null, and the combination is then read
    // without interface or context.
    return std::unique_ptr<Combi>(
        LisCombi(dynamic_cast<InterfaceRovavoImpl *>(&interface), noCombi, kModeAffichage));
}

void CtrlCombi::DonneCitationsMot(InterfaceRovavo_MotResultat const *mot, std::list<CitationAffichee *> &citations,
                                  bool filtrage) const
{
    InfoMotCombi const *info = InfoPourCompte(mot, false);
    if (info == nullptr)
        return;
    std::vector<EntreeCitationMot> liste;
    if (!LisListeCitationsMot(*info, liste))
        return;
    std::list<CitationAffichee *> lues;
    for (EntreeCitationMot const &e : liste) {
        auto citation = std::make_unique<CitationAffichee>();
        if (!LisCitation(e.no, *citation) || (filtrage && citation->censurable))
            continue;
        citation->AjoutePositionSurlignee(e.debut, e.longueur, mot->NoMotRepresentant());
        lues.push_back(citation.release());
    }
    // Sorting the separate list first leaves the citations already held by the caller in place;
    // splice then moves the new ones to the end, handing over their ownership.
    lues.sort([](CitationAffichee const *a, CitationAffichee const *b) { return *a < *b; });
    citations.splice(citations.end(), lues);
}
