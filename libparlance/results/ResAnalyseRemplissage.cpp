// Filling the analysis records of a sentence from one segment result: the
// detections of every candidate tree (prism spans, breaks, the errors and
// ambiguities of each display unit), their corrections and apostilles, and the
// groups of detections that repeat across sentences.

#include "libparlance/results/RemplissageAnalyse_p.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/FournisseursDetection.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/ResultatsAnalyse.h"

using namespace correcteur::analyse;

namespace remplissage {

// Adds a detection to the sentence's shared list, or finds one already there that EstSemblable
// accepts, and links it to analysis noAnalyse. Several trees can thus point at one record, so the
// returned id may be older than the call and callers must use it rather than assume a new one.
// noAnalyse indexes interface.arbres and must not be negative.
int InsereDetection(int noAnalyse, ResultatsAnalyseInterface &interface, Intervalle<char> const &intervalle,
                    GenreDetection genre, bool avecEtages)
{
    Detection candidate;
    // The id is the position the record would take at the end of the list, so ids match indexes as
    // long as records are appended and never removed or reordered.
    candidate.id = static_cast<int32_t>(interface.detections.size());
    candidate.intervalle = intervalle;
    candidate.genre = std::move(genre);
    // Kept apart from candidate, which is moved from when it is pushed; the search below replaces
    // it with the id of a similar record.
    int id = candidate.id;
    bool trouvee = false;
    for (Detection const &d : interface.detections) {
        if (d.EstSemblable(candidate)) {
            id = d.id;
            trouvee = true;
            break;
        }
    }
    if (!trouvee)
        interface.detections.push_back(std::move(candidate));
    // Trees may be reached out of order or with gaps, so the vector grows up to the index asked
    // for and each new slot gets its own index as id. With 2 trees present and noAnalyse 4, it
    // grows to 5 and slots 2, 3 and 4 receive ids 2, 3 and 4.
    if (interface.arbres.size() <= static_cast<std::size_t>(noAnalyse)) {
        std::size_t const avant = interface.arbres.size();
        interface.arbres.resize(static_cast<std::size_t>(noAnalyse) + 1);
        for (std::size_t i = avant; i < interface.arbres.size(); ++i)
            interface.arbres[i].id = static_cast<int32_t>(i);
    }
    Arbre &arbre = interface.arbres[static_cast<std::size_t>(noAnalyse)];
    // The same detection can come up several times for one tree, for instance when two errors give
    // similar records. It is listed once, at the place of its first insertion.
    if (std::find(arbre.detections.begin(), arbre.detections.end(), id) == arbre.detections.end())
        arbre.detections.push_back(id);
    // The mark is added and never withdrawn here: one call with avecEtages is enough, even if a
    // later call for the same record passes false.
    if (avecEtages)
        arbre.detectionsAvecEtagesAChoisir.insert(id);
    return id;
}

bool ActionAjouter(ResAnalyseImpl const &resultat, ErrInfo const *erreur)
{
    // The preference is tested first and overrides the error: when additions to the personal
    // dictionary are not permitted, neither an unknown word nor an addable one offers the action.
    if (!resultat.DonnePrefs().OnPermetAjoutDicoPers())
        return false;
    return erreur->EstMotInconnu() || erreur->EstAjoutableAuDico();
}

} // namespace remplissage

namespace {

// The engine's apostille tags: a proposal is shown in italics; the tags of a
// very brief text go, its text stays.
InterpreteurChaineSemantiqueN const &InterpreteurApostilles()
{
    // Built once, on first use, by the lambda; the initialisation of a local static is thread-safe
    // and later calls share the same constant table.
    static InterpreteurChaineSemantiqueN const interpreteur = [] {
        InterpreteurChaineSemantiqueN i;
        i.DonneTable()[nbk::ChaineN(u"proposition")] =
            InterpreteurChaineSemantiqueN::CreeFonctionRemplacerBalisesAvecTexte(nbk::ChaineN(u"<i>"),
                                                                                 nbk::ChaineN(u"</i>"));
        i.DonneTable()[nbk::ChaineN(u"superbref")] = InterpreteurChaineSemantiqueN::CreeFonctionSupprimerBalises();
        return i;
    }();
    return interpreteur;
}

// The interpreter already decodes the reserved characters once; decoding them a
// second time would turn an escaped entity of the text ("&amp;lt;") into markup.
// Escaped text that must stay escaped has each "&" escaped once more first, so
// that this one decoding gives it back as it came; its tags are still
// rewritten. Without a tag, the fallback keeps the entities as they are.
nbk::ChaineN NettoieApostille(nbk::ChaineN const &texte, bool texteEchappe)
{
    nbk::ChaineN source = texte;
    if (texteEchappe) {
        // Protects the entities from the decoding done by Interprete. An escaped "&lt;" becomes
        // "&amp;lt;" here and comes back as "&lt;" after that single decoding, so it is still text
        // and not a tag.
        std::u16string protegee;
        for (char16_t c : texte.Prete()) {
            protegee += c;
            if (c == u'&')
                protegee += u"amp;";
        }
        source = nbk::ChaineN(protegee);
    }
    try {
        return InterpreteurApostilles().Interprete(source);
    } catch (InterpreteurChaineSemantiqueN const &) {
        // Starts again from texte and not from source, so the "amp;" inserted above cannot show up
        // in the fallback result.
        return texte.NettoieHTML();
    }
}

// The texts of a personal alert rule are the user's (or an imported
// dictionary's): escaped, no tag of theirs is interpreted or kept as markup.
nbk::ChaineN TexteListe(ErrInfo const *erreur, IdPrisme prisme)
{
    // The escaping here goes with the texteEchappe flag of IdApostille: a caller that passes the
    // result on must give EstPerso() as that flag. A personal text "a < b" becomes "a &lt; b" here
    // and keeps that form through NettoieApostille; without the flag, the entity would be decoded
    // back into "<".
    nbk::ChaineN texte = erreur->DonneExplicationPourListe(prisme);
    if (erreur->EstPerso())
        texte.EncodeCaracteresReservesHTML();
    return texte;
}

// The entry of a group of detections of one spelling: (type, prism).
struct GroupeDetections {
    CleDM cle;
    // A set, because several errors can resolve to the same record in InsereDetection and the
    // group must count that detection once.
    std::set<int32_t> ids;
    // Holds just the errors whose correction is passed to the group, so it can be empty while ids
    // is not. It feeds the provider that finalises the key.
    std::vector<ErrInfo *> erreurs;
};

// What the detections of one spelling of one token share, with the caches
// that keep each computation to once per spelling.
struct ContexteGraphie {
    ContexteGraphie(ResultatsAnalyseComplets &r, ResAnalyseImpl::IndexApostilles &a, ResAnalyseImpl::IndexCorrections &c)
        : resultats(r), apostilles(a), corrections(c)
    {
    }

    ResultatsAnalyseComplets &resultats;
    ResAnalyseImpl::IndexApostilles &apostilles;
    ResAnalyseImpl::IndexCorrections &corrections;
    // The tree being filled, in the segment's own numbering; noAnalyse is the matching index in
    // the sentence's records. Keep them apart: the first goes to queries on the segment result,
    // the second to InsereDetection.
    int arbre = 0;
    int noAnalyse = 0;
    int jeton = 0;
    int graphie = 0;
    Intervalle<char> intervalle;
    // The tree that carries this spelling, which can differ from arbre when the token is
    // ambiguous. Questions about the spelling itself use this one.
    int arbreGraphie = 0;
    // Tells whether the spelling of the initial tree has linguistic errors, not the spelling of
    // this context. It has the same value for each spelling of the token.
    bool lingErr0 = false;
    std::map<ErrInfo *, VisibiliteDetection> visibilites;
    std::array<std::optional<bool>, 3> tresDifferente; // modes 1, 2 and 4
    // The outer optional says whether the category was looked up, the inner one whether a context
    // was found. An absent context is therefore remembered too, and not searched for again.
    std::array<std::optional<std::optional<Intervalle<char>>>, 2> contextes; // categories 1 and 2
    // Empty means not looked up yet; a stored null pointer means that the unit has no change.
    std::optional<CorrectionImpl *> changementUnite;
    ::Affiche const *uniteGraphie = nullptr; // the token's unit in the spelling's tree
    std::map<std::pair<TypeErreur, IdPrisme>, GroupeDetections> groupes;
};

// What a correction of an error gives a detection.
struct IdCorrection {
    // Without a value, the error has no correction and the two flags below keep their false
    // defaults.
    std::optional<int> id;
    bool faite = false;
    bool transmise = false;
};

int IndexMode(int mode)
{
    // Any mode other than 1 and 2 falls into the last slot, so mode 4 gives index 2. A further
    // mode would share the cached answer of mode 4 unless the array and this mapping grow
    // together.
    return mode == 1 ? 0 : mode == 2 ? 1 : 2;
}

} // namespace

using remplissage::ActionAjouter;
using remplissage::InsereDetection;

// ---- Apostilles and corrections ----

int ResAnalyseImpl::TrouveOuInsereApostille(std::vector<Apostille> &apostilles, IndexApostilles &index,
                                            nbk::ChaineN const &texte, bool texteEchappe)
{
    // The cleaned text is the key, so two source texts that differ only in what cleaning removes
    // or rewrites share one apostille. The index and the vector must be passed as a pair: an id
    // found in the index is a position in that vector.
    nbk::ChaineN const nettoyee = NettoieApostille(texte, texteEchappe);
    UniChaine const cle(nettoyee);
    if (auto const it = index.find(cle); it != index.end())
        return it->second;
    int const id = static_cast<int>(apostilles.size());
    index.emplace(cle, id);
    apostilles.push_back(Apostille{id, nettoyee});
    return id;
}

int ResAnalyseImpl::RemplisAnalysePhraseAvecCorrection(ResultatsAnalyseComplets &resultats,
                                                       IndexCorrections &corrections,
                                                       Intervalle<char> const &intervalle, CorrectionImpl const *c) const
{
    // An object already indexed gives its id back at once, and the interval passed this time is
    // then ignored; the record keeps the one it was created with. c is dereferenced below and must
    // not be null.
    if (auto const it = corrections.find(c); it != corrections.end())
        return it->second;
    std::vector<correcteur::analyse::Correction> &liste = resultats.interface.corrections;
    correcteur::analyse::Correction record;
    record.id = static_cast<int32_t>(liste.size());
    record.sousChaineARemplacer = c->DonneSousChaine();
    record.correction = c->DonneGraphie();
    record.nbBlancsSuiv = c->NbBlancsSuiv();
    record.nbBlancsPrec = c->NbBlancsPrec();
    record.typeEspaceSuiv = static_cast<uint8_t>(c->TypeEspaceSuiv());
    record.typeEspacePrec = static_cast<uint8_t>(c->TypeEspacePrec());
    record.attributs = c->Attributs().DonneValeur();
    record.intervalle = intervalle;
    // Two correction objects that say the same thing share one record; only the
    // first object is indexed.
    for (correcteur::analyse::Correction const &existante : liste) {
        // Taking the existing id makes the comparison bear on all the other content. If the list
        // holds record 2 and the new one would be 5, the copy is compared as number 2, and
        // equality returns 2 without adding anything. The interval takes part, so the same
        // replacement elsewhere in the sentence keeps its own record.
        correcteur::analyse::Correction comparee = record;
        comparee.id = existante.id;
        if (comparee == existante)
            return existante.id;
    }
    liste.push_back(record);
    corrections.emplace(c, record.id);
    return record.id;
}

// ---- The records of a segment ----

void ResAnalyseImpl::RemplisAnalysePhrase(ResultatsAnalyseComplets &resultats, IndexApostilles &apostilles,
                                          IndexCorrections &corrections, IndexDetectionsPrismes &prismes,
                                          int premierNoAnalyse, EmpanJetons const &empan) const
{
    // The breaks whose first token belongs to this segment.
    std::vector<BornePrisme const *> rupturesSegment;
    // Gathered once before going through the trees, since the choice depends on the segment alone.
    // Null entries are skipped.
    for (int i = 0; i < nbRuptures; ++i)
        if (ruptures[i] != nullptr && PosDansSegment(ruptures[i]->DonneDebut()))
            rupturesSegment.push_back(ruptures[i]);

    // For each tree the order is spans, breaks, then units. Ids are given in order of insertion,
    // so changing this order renumbers the detections.
    PourChaqueAnalyse(premierNoAnalyse, [&](int arbre, int noAnalyse) {
        ResultatsAnalyseInterface &interface = resultats.interface;
        ContextePerso const &perso = DonneContextePerso();

        // Prism spans first, each span once for the whole segment.
        std::vector<DetectPrisme *> spans;
        DetectionsPrisme(spans, IdPrisme(), arbre);
        for (DetectPrisme const *p : spans) {
            if (prismes.count(p) != 0)
                continue;
            // A span whose filter is missing, or is inactive itself or through an ancestor, leaves
            // no trace in prismes at this point, so it is examined again for the next tree.
            Filtre const *filtre = p->DonneFiltre();
            if (filtre == nullptr || !filtre->FiltreEtAncetresActifs(perso))
                continue;
            // The pane is chosen from the filter under which the prism is displayed, when it has
            // one, while the activity test above uses the prism's own filter.
            Filtre const *affiche = filtre->DonneFiltreAffiche() != nullptr ? filtre->DonneFiltreAffiche() : filtre;
            IdPrisme const id = p->DonneIdPrisme();
            if (affiche->DescendantDeOuEgal(::Prisme::FiltreStyle()))
                remplissage::InsereDetectionVoletStyle(*this, arbre, noAnalyse, p, id, resultats, apostilles);
            else if (affiche->DescendantDeOuEgal(::Prisme::FiltreVigimel()))
                remplissage::InsereDetectionVoletVigimel(*this, arbre, noAnalyse, p, id, resultats, apostilles);
            else if (affiche->DescendantDeOuEgal(::Prisme::FiltreRevision()))
                remplissage::InsereDetectionVoletRevision(*this, arbre, noAnalyse, p, id, resultats, apostilles);
            else
                InsereDetectionPrismeSiEstUnique(noAnalyse, arbre, interface, resultats.libparlance, p, prismes);
        }

        // Breaks.
        for (BornePrisme const *b : rupturesSegment) {
            DetectionVolet volet;
            ErrInfo const *erreur = b->DonneErrInfo();
            // A break may have no error attached. It then gets the apostille of an empty text, so
            // the detection still has a valid apostille id.
            nbk::ChaineN const apostille =
                erreur != nullptr ? erreur->DonneApostillePourAffichage(IdPrisme()) : nbk::ChaineN();
            volet.idApostille = TrouveOuInsereApostille(interface.apostilles, apostilles, apostille,
                                                        erreur != nullptr && erreur->EstPerso());
            volet.texte = DonneLigneExplicationErreurRupture(b->DonneDebut(), nullptr, false);
            volet.type = TypeErreur{3};
            volet.typeSoulignement = TypeSoulignement{11};
            Intervalle<char> const intervalle =
                DonneIntervalleCaracteres(Intervalle<int>{b->DonneDebut(), b->DonneFin()});
            InsereDetection(noAnalyse, interface, intervalle, volet, false);
        }

        // The units of the tree within the range.
        if (nbAnalyses == 0)
            return;
        for (int jeton : DonneAffiches(arbre))
            if (jeton >= empan.debut && jeton < empan.fin)
                RemplisAnalysePhrasePourJeton(resultats, arbre, noAnalyse, jeton, apostilles, corrections);
    });
}

namespace {

// The builders of the detections of one spelling, over the segment result.
class ConstructeurDetections {
public:
    ConstructeurDetections(ResAnalyseImpl const &resultat, ContexteGraphie &contexte)
        : resultat(resultat), contexte(contexte)
    {
    }

    bool EstTaisable(ErrInfo *erreur) const
    {
        // Both conditions are needed: the error must accept being silenced, and the unit must hold
        // at least one word that can be silenced in this tree.
        if (!erreur->PeutEtreTue())
            return false;
        std::set<InfoMot *> mots;
        resultat.DonneLesMotsTaisablesPourArbre(contexte.jeton, contexte.arbre, mots);
        return !mots.empty();
    }

    std::optional<nbk::ChaineN> Proposition(ErrInfo *erreur, TypeErreur type, bool manuelle) const
    {
        // A replacement is proposed for manual corrections, for alerts (type 5) and for types of
        // mode 4. Otherwise the result is empty, which differs from a proposal with an empty text.
        if (!manuelle && type != TypeErreur{5} && ResAnalyseImpl::DonneModeCorr(type) != 4)
            return std::nullopt;
        return resultat.DonnePropositionRemplacement(contexte.jeton, erreur, nullptr);
    }

    static std::optional<nbk::ChaineN> IdentPrismeRegroupements(ErrInfo *erreur, TypeErreur type)
    {
        if (type != TypeErreur{0} && type != TypeErreur{5})
            return std::nullopt;
        // An error must first have a valid grouping of its own. If it is shown as an alert, that
        // grouping is then exchanged for the one meant for this display, and the last test checks
        // that the result suits the type. Any failure along the way gives no identifier.
        IdPrisme prisme = erreur->DonneRegroupement();
        Filtre const *filtre = prisme.EstValide() ? FiltrePourId(prisme) : nullptr;
        if (filtre == nullptr || !filtre->EstRegroupement())
            return std::nullopt;
        if (erreur->EstErreur() && type == TypeErreur{5}) {
            prisme = erreur->DonneRegroupementErreurAfficheeCommeAlerte();
            filtre = prisme.EstValide() ? FiltrePourId(prisme) : nullptr;
            if (filtre == nullptr)
                return std::nullopt;
        }
        bool const convient = type == TypeErreur{0} ? filtre->EstRegroupementErreurs() : filtre->EstRegroupementAlertes();
        if (!convient)
            return std::nullopt;
        return filtre->DonneIdUnique();
    }

    // texteEchappe: the error is a personal rule's, whose texts stay text.
    int IdApostille(nbk::ChaineN const &texte, bool texteEchappe) const
    {
        return ResAnalyseImpl::TrouveOuInsereApostille(contexte.resultats.interface.apostilles, contexte.apostilles,
                                                       texte, texteEchappe);
    }

    nbk::ChaineN Texte(ErrInfo *erreur) const
    {
        auto *impl = static_cast<ErrInfoImpl *>(erreur);
        return ResAnalyseImpl::ComposeLigneExplication(resultat.DonneContextePerso(), impl, impl->Explication(), nullptr,
                                                       false);
    }

    IdCorrection DonneIdCorrection(ErrInfo *erreur, TypeErreur type)
    {
        IdCorrection r;
        bool const ling = (erreur->DonneMasqueCategories() & 0x01) != 0;
        // The error's own correction comes first. The change carried by the whole unit is a
        // fallback for linguistic errors of type 0; other types without a correction keep none.
        CorrectionImpl const *c = static_cast<CorrectionImpl const *>(erreur->DonneCorrection());
        if (c == nullptr && ling && type == TypeErreur{0}) {
            // The unit's own change, looked up once per spelling.
            if (!contexte.changementUnite)
                contexte.changementUnite =
                    contexte.uniteGraphie != nullptr ? contexte.uniteGraphie->Changement() : nullptr;
            c = *contexte.changementUnite;
        }
        if (c == nullptr)
            return r;
        r.id = resultat.RemplisAnalysePhraseAvecCorrection(contexte.resultats, contexte.corrections,
                                                           contexte.intervalle, c);
        r.faite = c->EstCorrigee();
        // Asks for the linguistic category as well as a correction carried for the unit, so
        // typographic corrections are not passed to the group even when they have a record.
        r.transmise = ling && erreur->PorteCorrectionAffiche() != 0;
        return r;
    }

    // A linguistic, typographic or style detection; *transmise tells whether
    // the correction goes to the group of the detection.
    GenreDetection CreeDetectionLinguistique(ErrInfo *erreur, TypeErreur type, bool taisable,
                                             std::optional<int> etage, bool &transmise)
    {
        IdCorrection const correction = DonneIdCorrection(erreur, type);
        transmise = correction.transmise;
        int const mode = ResAnalyseImpl::DonneModeCorr(type);
        // A mode 1 correction is shown as type 4 when the initial spelling has no linguistic
        // error. With type 0, a correction and lingErr0 false, the record gets type 4 and, as a
        // result, no grouping identifier. The proposal, underline and mode still follow the
        // original type.
        TypeErreur const typeFinal = mode == 1 && correction.id && !contexte.lingErr0 ? TypeErreur{4} : type;

        bool manuelle = false;
        // With a correction, alerts are always manual, and other types are manual when the
        // modification computed for the unit is not marked texteurConforme. Without one, the
        // detection is manual if the error is certain and shows no question mark.
        if (correction.id) {
            if (type == TypeErreur{5}) {
                manuelle = true;
            } else {
                std::vector<ErrInfo *> const liste{erreur};
                // The modification is computed in the tree of the spelling, not in the tree being
                // filled, so that the answer concerns the reading this detection stands for.
                ModifCorr const modif =
                    resultat.DonneModifCorr(contexte.jeton, static_cast<int>(erreur->DonneMasqueCategories()), liste,
                                            !correction.faite, contexte.arbreGraphie);
                manuelle = !modif.texteurConforme;
            }
        } else {
            manuelle = erreur->EstCertaine() && !erreur->AffichePointDInterrogation();
        }
        bool const persoManuelle = erreur->EstErreurPersoManuelle();
        bool const perso = erreur->EstPerso();
        auto *impl = static_cast<ErrInfoImpl *>(erreur);

        int const idApostille = IdApostille(TexteListe(erreur, IdPrisme()), perso);
        int const idInfobulle = IdApostille(erreur->DonneApostillePourAffichage(IdPrisme()), perso);
        // A manual personal error counts as manual here although manuelle itself is left
        // unchanged; the record keeps the two facts in separate fields.
        std::optional<nbk::ChaineN> const proposition = Proposition(erreur, type, manuelle || persoManuelle);
        std::optional<nbk::ChaineN> const regroupements = IdentPrismeRegroupements(erreur, typeFinal);
        TypeSoulignement const soulignement =
            resultat.DonneTypeSoulignement(impl, type, manuelle, perso, persoManuelle);
        // Visibility conditions are collected for typographic errors alone, hence the test on mode
        // 2; an error absent from the map keeps Aucune.
        VisibiliteDetection visibilite = VisibiliteDetection::Aucune;
        if (mode == 2)
            if (auto const it = contexte.visibilites.find(erreur); it != contexte.visibilites.end())
                visibilite = it->second;
        bool const ajouter = ActionAjouter(resultat, erreur);

        // Alerts have their own record, without a correction id, context interval or group key.
        // Being tested on typeFinal, a type 5 that was turned into type 4 above takes the pane
        // record instead.
        if (typeFinal == TypeErreur{5}) {
            DetectionAlerte alerte;
            alerte.idApostille = idApostille;
            alerte.idApostilleInfobulle = idInfobulle;
            alerte.erreurPasSiSure = erreur->EstIncertaine();
            alerte.nePlusSignaler = erreur->EstTue();
            alerte.texte = Texte(erreur);
            alerte.typeSoulignement = soulignement;
            alerte.noEtage = etage;
            alerte.propositionRemplacement = proposition;
            alerte.identPrismeRegroupements = regroupements;
            alerte.visibleSsi = visibilite;
            alerte.actionAjouter = ajouter;
            alerte.cmdMotsProches = erreur->OffreMotsProches();
            alerte.estTaisable = taisable;
            alerte.estPerso = perso;
            alerte.cmdSupprimer = erreur->EstSuppression();
            return alerte;
        }
        DetectionVolet volet;
        volet.idApostille = idApostille;
        // The tooltip id is set only when it differs, so an empty value means that the apostille
        // of the list also serves as tooltip. The alert record above fills both in all cases.
        if (idInfobulle != idApostille)
            volet.idApostilleInfobulle = idInfobulle;
        volet.correctionManuelle = manuelle;
        volet.graphieTresDifferente = TresDifferente(mode);
        volet.erreurPasSiSure = erreur->EstIncertaine();
        volet.nePlusSignaler = erreur->EstTue();
        volet.texte = Texte(erreur);
        volet.type = typeFinal;
        volet.typeSoulignement = soulignement;
        volet.idCorrection = correction.id;
        volet.cleCM = erreur->CleCM();
        if (correction.id)
            volet.intervalleContexte = IntervalleContexte(erreur->DonneMasqueCategories());
        volet.noEtage = etage;
        volet.propositionRemplacement = proposition;
        volet.identPrismeRegroupements = regroupements;
        volet.visibleSsi = visibilite;
        volet.actionAjouter = ajouter;
        volet.cmdMotsProches = erreur->OffreMotsProches();
        volet.estTaisable = taisable;
        volet.estPerso = perso;
        volet.cmdSupprimer = erreur->EstSuppression();
        volet.estErreurPersoManuelle = persoManuelle;
        return volet;
    }

    DetectionVoletStyleInfobulle CreeDetectionStyleInfobulle(ErrInfo *erreur, TypeErreur type, bool taisable,
                                                             IdPrisme prisme) const
    {
        DetectionVoletStyleInfobulle d;
        d.type = type;
        d.idApostille = IdApostille(TexteListe(erreur, prisme), erreur->EstPerso());
        d.idApostilleInfobulle = IdApostille(erreur->DonneApostillePourAffichage(prisme), erreur->EstPerso());
        d.texte = Texte(erreur);
        // Passing false for manuelle leaves the type to decide alone whether a proposal is
        // offered.
        d.propositionRemplacement = Proposition(erreur, type, false);
        d.actionAjouter = ActionAjouter(resultat, erreur);
        d.cmdMotsProches = erreur->OffreMotsProches();
        d.estTaisable = taisable;
        d.nePlusSignaler = erreur->EstTue();
        Filtre const *filtre = FiltrePourId(prisme);
        Filtre const *affiche = filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr;
        d.cmdSynonymes = affiche != nullptr && affiche->ProposeSynonymes();
        d.cmdSupprimer = erreur->EstSuppression();
        return d;
    }

private:
    bool TresDifferente(int mode)
    {
        // The answer depends on the spelling's tree, the token and the mode, not on the error, so
        // one slot per mode serves all errors of the spelling.
        std::optional<bool> &cache = contexte.tresDifferente[static_cast<std::size_t>(IndexMode(mode))];
        if (!cache)
            cache = resultat.GraphieTresDifferenteListeDetecPourArbre(contexte.arbreGraphie, contexte.jeton, mode,
                                                                      kInclureMotsIgnores);
        return *cache;
    }

    // The context of the correction in the word processor's characters, kept
    // only when it says more than the detection's own interval.
    std::optional<Intervalle<int>> IntervalleContexte(uint32_t masque)
    {
        // The linguistic bit wins over the typographic one: masks 0x01 and 0x03 give category 1,
        // mask 0x02 gives 2, and mask 0x04 gives 0, hence no context.
        int const categorie = (masque & 0x01) != 0 ? 1 : (masque & 0x02) != 0 ? 2 : 0;
        if (categorie == 0)
            return std::nullopt;
        auto &cache = contexte.contextes[static_cast<std::size_t>(categorie - 1)];
        if (!cache) {
            Intervalle<int> const jetons =
                resultat.DonneIntervalleContexteCorrection(categorie, contexte.arbre, contexte.jeton);
            // An empty token range is stored as an absent context, so it is neither converted to
            // characters nor looked up again.
            cache = jetons.borneFin > jetons.borneDebut
                        ? std::optional<Intervalle<char>>(resultat.DonneIntervalleCaracteres(jetons))
                        : std::nullopt;
        }
        if (!*cache || **cache == contexte.intervalle)
            return std::nullopt;
        // The positions are still characters here, although Intervalle<int> holds token ranges
        // elsewhere in this code; do not pass the result to a function that expects tokens.
        return Intervalle<int>{(*cache)->borneDebut, (*cache)->borneFin};
    }

    ResAnalyseImpl const &resultat;
    ContexteGraphie &contexte;
};

void AjouteAuGroupeDetections(ContexteGraphie &contexte, int id, TypeErreur type, IdPrisme prisme, ErrInfo *erreur,
                              bool transmise)
{
    // cree is true only for the first error of the group, which lets the key tell its first update
    // from the following ones.
    auto [it, cree] = contexte.groupes.try_emplace({type, prisme});
    GroupeDetections &groupe = it->second;
    groupe.cle.MetsAJourSelonErreur(erreur, cree);
    groupe.ids.insert(id);
    if (transmise)
        groupe.erreurs.push_back(erreur);
}

} // namespace

void ResAnalyseImpl::RemplisAnalysePhrasePourJeton(ResultatsAnalyseComplets &resultats, int arbre, int noAnalyse,
                                                   int jeton, IndexApostilles &apostilles,
                                                   IndexCorrections &corrections) const
{
    // Checked before any query: a token outside the segment or an invalid tree number adds
    // nothing.
    if (!PosDansSegment(jeton) || !VerifieNoA(arbre))
        return;
    ResultatsAnalyseInterface &interface = resultats.interface;
    ContextePerso const &perso = DonneContextePerso();

    int const nbGraphies = DonneNbGraphies(jeton);
    int const graphieInitiale = DonneNoGraphiePourNoArbre(jeton, noArbreInitial);
    int const graphieArbre = DonneNoGraphiePourNoArbre(jeton, arbre);
    int const choix = DonneChoixGraphie(jeton);
    // Once the user has chosen a spelling, the interval is measured in the tree of that choice,
    // whichever tree is being filled; -1 means no choice. All spellings of the token then share
    // this one interval, so their detections lie at the same place.
    int const arbreDetections = choix != -1 ? DonneNoArbrePourItem(jeton, choix) : arbre;
    Intervalle<char> const intervalle = DonneIntervalleCaracteres(jeton, arbreDetections);
    // Both answers concern the spelling of the initial tree. They are computed outside the loop
    // because each spelling needs them, and the loop reuses them when it reaches that spelling.
    bool const lingCorr0 = ACorrectionsLingPourNoGraphie(arbre, jeton, graphieInitiale);
    bool const lingErr0 = AErreursLingPourNoGraphie(arbre, jeton, graphieInitiale);
    int debutUnite = jeton;
    int finUnite = jeton;
    TrouveEtendueJetonsPourArbre(jeton, arbre, debutUnite, finUnite);

    // Prisms of the unit, then of each of its words.
    std::vector<IdPrisme> ecrite;
    std::vector<IdPrisme> corrigee;
    DonneFiltresPourArbre(jeton, arbre, true, IdPrisme(), ecrite, kInclureMotsIgnores);
    DonneFiltresPourArbre(jeton, arbre, false, IdPrisme(), corrigee, kInclureMotsIgnores);
    // finUnite is the last token included, whereas the interval excludes its end, hence the + 1. A
    // unit covering tokens 4 to 6 gives {4, 7}.
    if (!ecrite.empty() || !corrigee.empty())
        InsereDetectionsPrismesPourFiltres(noAnalyse, arbre, interface, resultats.libparlance, ecrite, corrigee,
                                           Intervalle<int>{debutUnite, finUnite + 1});
    int const nbMots = DonneNbMotsPourArbre(jeton, arbre);
    for (int k = 0; k < nbMots; ++k) {
        int premier = 0;
        int dernier = 0;
        auto *mot = static_cast<InfoMotImpl *>(DonneInfoMotPourArbre(jeton, arbre, k, &premier, &dernier));
        if (mot == nullptr)
            continue;
        std::vector<IdPrisme> motEcrit;
        std::vector<IdPrisme> motCorrige;
        mot->DonnePrismes(true, IdPrisme(), motEcrit);
        mot->DonnePrismes(false, IdPrisme(), motCorrige);
        Intervalle<int> const jetonsMot{premier, dernier + 1};
        if (!motEcrit.empty() || !motCorrige.empty())
            InsereDetectionsPrismesPourFiltres(noAnalyse, arbre, interface, resultats.libparlance, motEcrit,
                                               motCorrige, jetonsMot);
        if (mot->EstMotPerso(perso))
            InsereOuCompleteMotPerso(jetonsMot, noAnalyse, interface);
    }

    for (int g = 0; g < nbGraphies; ++g) {
        bool const estArbre = g == graphieArbre;
        // A level number exists only if there is something to choose between: one spelling gives
        // none, two give 0 and 1.
        std::optional<int> const etage = nbGraphies >= 2 ? std::optional<int>(g) : std::nullopt;
        bool const lingCorr = g == graphieInitiale ? lingCorr0 : ACorrectionsLingPourNoGraphie(arbre, jeton, g);
        bool const lingErr = g == graphieInitiale ? lingErr0 : AErreursLingPourNoGraphie(arbre, jeton, g);

        // A new context for each spelling: its caches and groups depend on the spelling's tree,
        // and keeping them for the next one would give it the answers of the previous spelling.
        ContexteGraphie contexte(resultats, apostilles, corrections);
        contexte.arbre = arbre;
        contexte.noAnalyse = noAnalyse;
        contexte.jeton = jeton;
        contexte.graphie = g;
        contexte.intervalle = intervalle;
        contexte.arbreGraphie = DonneNoArbrePourChangementAmbiguite(jeton, g);
        // If the tree is not valid, the unit stays null and DonneIdCorrection then finds no unit
        // change to fall back on.
        if (VerifieNoA(contexte.arbreGraphie))
            contexte.uniteGraphie = DonneAffiche(jeton, contexte.arbreGraphie);
        contexte.lingErr0 = lingErr0;

        nbk::ListeC<ErrInfo *> erreurs;
        // Mode 1 errors are collected for each spelling, because they may differ between readings.
        // Typographic and mode 4 errors are added for the tree's own spelling alone, so they are
        // not repeated at each level. This must precede the loop below, which reads the
        // visibilities filled here.
        ExtraisLesErreursFusionnees(arbre, jeton, g, erreurs, kInclureMotsIgnores, 1);
        if (estArbre) {
            ExtraisLesErreursTypoPourDetectionVolet(arbre, jeton, lingCorr, erreurs, contexte.visibilites);
            ExtraisLesErreursFusionnees(arbre, jeton, g, erreurs, kInclureMotsIgnores, 4);
        }

        ConstructeurDetections constructeur(*this, contexte);
        for (ErrInfo *erreur : erreurs) {
            auto *impl = static_cast<ErrInfoImpl *>(erreur);
            for (TypeErreur type : DonneTypesErreur(impl, arbre, jeton)) {
                int const mode = DonneModeCorr(type);
                Volet const volet = DonneVolet(type);
                if (volet == Volet::Vocabulaire || volet == Volet::Inclusivite) {
                    // These two panes have no levels, so they are filled from the tree's own
                    // spelling. They leave the loop before the ErreurActive test below, which
                    // therefore does not apply to them.
                    if (!estArbre)
                        continue;
                    IdPrisme const prisme = DonneFiltrePourTypeErreur(type).value_or(IdPrisme());
                    bool const taisable = constructeur.EstTaisable(erreur);
                    int const id = InsereDetection(noAnalyse, interface, intervalle,
                                                   constructeur.CreeDetectionStyleInfobulle(erreur, type, taisable, prisme),
                                                   false);
                    resultats.libparlance.detections.emplace(
                        id, DetectionLibparlance{impl, jeton, g, type, taisable ? 1 : 0});
                    AjouteAuGroupeDetections(contexte, id, type, prisme, erreur, false);
                    continue;
                }
                if (!ErreurActive(erreur, arbre, jeton, mode))
                    continue;
                std::optional<int> const etageDetection = mode == 1 ? etage : std::nullopt;
                // A spelling other than the tree's contributes only detections that carry a level,
                // that is mode 1 ones on an ambiguous token.
                if (!estArbre && !etageDetection)
                    continue;
                bool const taisable = constructeur.EstTaisable(erreur);
                bool transmise = false;
                GenreDetection detection =
                    constructeur.CreeDetectionLinguistique(erreur, type, taisable, etageDetection, transmise);
                int const id = InsereDetection(noAnalyse, interface, intervalle, std::move(detection),
                                               etageDetection.has_value() && estArbre);
                resultats.libparlance.detections.emplace(id,
                                                         DetectionLibparlance{impl, jeton, g, type, taisable ? 1 : 0});
                // On an ambiguous token, mode 1 detections stay out of the groups unless they are
                // of type 5 or 2. With two spellings, a mode 1 error of type 0 is inserted but not
                // grouped; with a single spelling it is grouped.
                if (estArbre && (mode != 1 || nbGraphies == 1 || type == TypeErreur{5} || type == TypeErreur{2}))
                    AjouteAuGroupeDetections(contexte, id, type, IdPrisme(), erreur, transmise);
            }
        }

        // A reading of an ambiguous token that raises no error still needs the
        // user's choice.
        if (nbGraphies >= 2 && !lingErr) {
            DetectionVolet volet;
            volet.idApostille = TrouveOuInsereApostille(interface.apostilles, apostilles,
                                                        ResAnalyse::DonneApostilleAmbiguiteSansErreur(perso));
            volet.texte = DonneExplicationAmbiguiteSansErreur(nbGraphies, true, false, false);
            // The type follows the initial spelling, not g: type 0 if that spelling has linguistic
            // corrections, type 4 otherwise. All error-free readings of the token thus appear
            // under the same type.
            volet.type = lingCorr0 ? TypeErreur{0} : TypeErreur{4};
            volet.typeSoulignement = TypeSoulignement{2};
            volet.noEtage = etage;
            int const id = InsereDetection(noAnalyse, interface, intervalle, volet, estArbre);
            resultats.libparlance.detections.emplace(id, DetectionLibparlance{nullptr, jeton, g, volet.type, 0});
        }

        // Groups that repeat across sentences, keyed by what they are about.
        for (auto &[cle, groupe] : contexte.groupes) {
            FournisseurDInfoDetectionAvecErreurs const fournisseur(const_cast<ResAnalyseImpl *>(this),
                                                                   DonneModeCorr(cle.first), arbre, jeton,
                                                                   groupe.erreurs);
            // The key must be finalised after the last error has been added, since the provider
            // works on the transmitted errors of the whole group. Validity and type are read
            // afterwards, and a group whose key is invalid or of type 0 is dropped.
            groupe.cle.Finalise(fournisseur);
            if (!groupe.cle.EstValide() || groupe.cle.DonneType() == 0)
                continue;
            (*resultats.libparlance.detectionsMultiples)[jetonDebut][DonneNoAnalyse(arbre)].emplace(
                CleDetectionsMultiplesParType{cle, groupe.cle}, groupe.ids);
        }
    }
}
