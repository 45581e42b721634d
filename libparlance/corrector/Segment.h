#pragma once

// A segment of a sentence. Before a sentence is analysed it is cut into a tree
// of segments (SegmenteurPhrase.h): the whole sentence at the root, below it
// the passages analysed, identified or counted on their own (intrusions between
// paired delimiters, italic passages, forced-language passages, passages in the
// other script, the two parts of a clause split at a semicolon, what follows a
// separating colon, slash or dash). Each segment is analysed by the module of
// its language into a segment result attached to it.
//
// Token spans are right-open: a segment covers its first token up to, not
// including, its end token. Daughters are kept in text order and never
// overlap; a segment owns its daughters (and their daughters) and destroys them
// with itself, so segments live on the general heap and are never copied.
//
// A sentence's tree is built, identified and read by the one thread that
// analyses the sentence; identifying a segment with no text of its own may wait
// for the language task of an earlier sentence, which another worker runs.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/IntervallesSegments.h"
#include "libparlance/types/JetonsSegment.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/text/EnregistrementsIdentificationLangue.h"
#include "libparlance/types/JetonNeuronal.h"

class ContextePerso;
class ResAnalyseImpl;

// The shared contexts of one sentence, by level and intrusion type, while its
// languages are identified.
struct MemoContextesIdentification {
    std::map<std::pair<int32_t, int32_t>, std::unique_ptr<ContextePartageIdentification>> niveaux;
};

// The span, the own intervals, the independence, the language, the mother and
// the result are the JetonsSegment base, which the results read.
class LIBPARLANCE_EXPORT Segment : public JetonsSegment {
public:
    using Intervalles = IntervallesJetons;
    using JetonsMotsManquants = nbk::ListeT<AnalyseNeuronale::Jeton>;
    using Filles = nbk::ListeC<Segment *>;

    // Independence 0, no mother, no daughters, language 0 and not fixed, no
    // interval, no result, an empty missing-words list (capacity 16).
    Segment(PhraseImpl *phrase, int32_t jetonDebut, int32_t jetonFin, eTypeSegment type, eNiveauIntron niveau,
            eTypeIntron typeIntron, bool coordonne);
    Segment(Segment const &) = delete;
    Segment &operator=(Segment const &) = delete;
    // Clears its result's pointer back to it, destroys every daughter.
    virtual ~Segment();

    // ---- Plain accessors ----
    PhraseImpl *DonnePhrase() const { return phrase; }
    eNiveauIntron DonneNiveau() const { return niveau; }
    eTypeIntron DonneTypeIntron() const { return typeIntron; }
    bool EstCoordonne() const { return coordonne; }
    Segment *DonneMere() const { return static_cast<Segment *>(mere); }
    // Null when the segment has no daughter.
    Filles const *DonneFilles() const { return filles; }
    bool LangueEstFixee() const { return langueFixee; }
    // Sets the language (fixed or not); for the segmentation and the analysers.
    void MetsLangue(eLangue l, bool fixee);
    bool EstLangueProvisoire() const { return langueProvisoire; }
    bool MemeLangueQueMere() const { return mere != nullptr && DonneMere()->langue == langue; }
    JetonsMotsManquants const &DonneResultatMotsManquants() const { return motsManquants; }
    void MetsResultatMotsManquants(JetonsMotsManquants &&jetons) { motsManquants = std::move(jetons); }
    // The sentence's personal context (its controller's).
    ContextePerso const &DonneContextePerso() const;
    // The weight of the segment's result; 0 without result.
    int32_t DonnePoidsAnalyse() const;

    bool EstRacine() const { return type == eTypeSegmentRacine; }
    bool EstEntreIntrons() const { return type == eTypeSegmentEntreIntrons; }
    bool EstEntreIntronsOuItalique() const { return type == eTypeSegmentEntreIntrons || type == eTypeSegmentItalique; }
    bool EstSepareParPointVirgule() const { return type == eTypeSegmentPointVirgule; }
    bool EstEntreParentheses() const { return EstEntreIntrons() && typeIntron == eTypeIntronParentheses; }
    bool EstEntreGuillemets() const { return EstEntreIntrons() && EstGuillemets(); }
    bool EstEntreIntronsSaufGuillemets() const { return EstEntreIntrons() && !EstGuillemets(); }

    // ---- Tree ----
    // The deepest segment of this subtree holding the token; null outside.
    Segment *DonneSegmentProfond(int32_t jeton);
    // The daughter holding the token, or this segment when none does; null outside.
    Segment *DonneSegmentSurface(int32_t jeton);
    // Appends, depth first, every segment that is neither inactive nor a
    // mother of coordinated segments.
    void DonneSegmentsActifs(std::vector<Segment *> &segments);
    // Appends the daughters in order, each inactive one replaced by its own
    // active sub-segments.
    void DonneSousSegmentsActifs(nbk::ListeC<Segment *> &segments);
    // The first token not in a daughter (jumping over the daughters that start
    // exactly where the previous one ended).
    int32_t DonnePremierJetonAMoi() const;
    // The nearest segment of kind 2 among this one and its ancestors, or null.
    Segment *DonneAncetreEntreIntrons();
    // This segment when its missing-words list is not empty; else the highest
    // ancestor reached while the mother has this segment's language.
    Segment *PremierAncetreAvecResultatsMotsManquants();

    // ---- Positions and texts, in the sentence's analysed text ----
    int32_t DebutDansTextePhrase() const;
    int32_t FinDansTextePhrase() const;
    int32_t DebutDansTexteur() const;
    int32_t FinDansTexteur() const;
    nbk::ChaineN DonneTexteIncluantFilles() const;
    int32_t DonneLgIncluantFilles() const;
    // The span's text without the span of any daughter; empty for a mother of
    // coordinated segments.
    virtual nbk::ChaineN DonneTexteExcluantFilles() const;
    int32_t DonneLgExcluantFilles() const;
    nbk::ChaineN DonneTexteAMaGauche() const;
    nbk::ChaineN DonneTexteAMaDroite() const;
    // The token left of the first token (left of the opening delimiter for a
    // segment between delimiters).
    nbk::ChaineN DonneMotAMaGauche() const;
    // The character in front of the segment and the segment's last character.
    char16_t DonneCaractereDevant() const;
    char16_t DernierCar() const;
    bool EstPrecedeDeDeuxPoints() const { return DonneCaractereDevant() == u':'; }
    bool EstPrecedeDePointVirgule() const { return DonneCaractereDevant() == u';'; }
    bool FinitParDeuxPoints() const { return DernierCar() == u':'; }
    bool FinitParPoint() const { return DernierCar() == u'.'; }
    bool FinitParPointDExclam() const { return DernierCar() == u'!'; }
    bool FinitParPointDInterrogation() const { return DernierCar() == u'?'; }
    bool FinitParPointVirgule() const { return DernierCar() == u';'; }
    // Letters in the sentence before the segment, after it.
    bool ADuTexteAGauche() const;
    bool ADuTexteADroite() const;
    // The case rule of the segment's first word: the sentence's own for a
    // segment at token 0; else 1 after a semicolon, 3 otherwise.
    eCassePremierMot ForceCassePremierMot() const;

    // ---- Intervals ----
    // Fills the own and absorbed intervals of the whole subtree, once the tree
    // is complete.
    void CalculeIntervalles();
    Intervalles DonneIntervallesInclus() const;
    Intervalles DonneIntervallesExclus() const;
    Intervalles DonneIntervallesDansMaLangue() const;

    // ---- Language ----
    bool MemeLangueQuUnAncetre() const;
    virtual bool EstNonLatin() const;
    // Appends the text around the segment until 100 letters are gathered; true
    // when it gathered that many. An ancestor's text is read from at most 500
    // units before the segment's start to at most 1,000 after it.
    bool DonneContextePourIdentificationLangue(nbk::ListeT<UnSegmentAIdentifier> &liste) const;
    // The same text, where the part that other segments of the sentence share
    // (the texts of their level) may come as partage, before the texts of
    // liste (null when none): while the sentence's languages are identified,
    // that part is gathered once for all of them, so that identifying every
    // segment of a long sentence stays linear in its length.
    virtual bool DonneContextePartagePourIdentificationLangue(nbk::ListeT<UnSegmentAIdentifier> &liste,
                                                              ContextePartageIdentification *&partage) const;
    // Adds the own texts of the segments of that level and intrusion type (and
    // of the levels below it); the number of letters gathered.
    int32_t DonneTextePourNiveau(eNiveauIntron niveau, eTypeIntron typeIntron,
                                 nbk::ListeT<UnSegmentAIdentifier> &liste) const;

    // ---- Predicates for the analysers ----
    bool EstSegmentPrincipal() const;
    bool EstEntreGuillemetsEtPrecedeDeDeuxPoints() const;
    virtual bool EstUnSeulMotEntreParentheses() const;
    bool EstMereDeCoordonnes() const;
    bool FillesIndependantes() const;
    bool EstOKPourMotsManquants() const;

    // ---- Readability ----
    // Appends the readability bounds of the subtree, daughters before mothers.
    void TrouveBornesPhraseLisibilite(std::vector<BornePhraseLisibilite> &bornes) const;

protected:
    friend class PhraseImpl;
    friend class SegmenteurPhrase;

    // ---- Tree building, for the segmentation and the sentence ----
    // Appends the segment as the last daughter.
    void AjouteFille(Segment *s);
    // Inserts the segment among the daughters at its place, moving under it the
    // daughters it contains; destroys it when it crosses a daughter, has the
    // same span as one or lies inside one. Takes ownership in both cases.
    void AjouteFilleAuBonEndroit(Segment *s);
    // Unlinks the daughter, puts its daughters in its place and destroys it.
    void EnleveFille(Segment *s);
    // Moves the daughters of the removed segment, in order, to that position of
    // this segment's daughters.
    void AdopteFilles(Segment *enleve, uint64_t position);
    bool AUneSeuleFilleDeTypeIntron(eTypeIntron t) const;
    // Appends this segment and its descendants, depth first, mother first.
    void DonneSegments(nbk::ListeC<Segment *> &segments);
    // When the daughters are coordinated, the daughter just before the given one.
    Segment *DonneSegmentCoordPrecedent(Segment const *s) const;
    bool EstInclusDans(Segment const *autre) const;
    bool EstMemePos(int32_t premier, int32_t dernier) const { return debut == premier && fin == dernier; }
    // The two spans cross: one starts strictly inside the other and ends beyond it.
    bool Chevauche(Segment const *autre) const;
    // Letters in the text from the start of token premier to the start of token
    // dernier; false for an empty span.
    bool IntervalleContientDuTexte(int32_t premier, int32_t dernier) const;
    void MetsType(eTypeSegment t) { type = t; }
    // Identifies the language of every segment of the subtree.
    void IdentifieLangue();
    // Writes the languages into the sentence's tokens: the deepest segment wins.
    void MarqueLangueJetons();


    bool EstGuillemets() const
    {
        return EstTypeGuillemetDouble(typeIntron) || EstTypeGuillemetSimple(typeIntron);
    }
    eLangue IdentifieLangue_(bool &indetermine);
    void CompteNbMotsPourPhraseLongue(std::vector<BornePhraseLisibilite> &bornes, int32_t &nbMots,
                                      Intervalles &ensemble) const;
    // The language of the token that opened, in an earlier sentence, the
    // intrusion this segment's first own token closes; false when not found.
    bool LangueOuvertureIntron(int32_t jeton, eLangue &langueTrouvee) const;
    // The context for the identification; with a memo, the shared part comes
    // as partage, gathered once per sentence; without, every text is in liste.
    bool RassembleContexte(nbk::ListeT<UnSegmentAIdentifier> &liste, MemoContextesIdentification *memo,
                           ContextePartageIdentification *&partage) const;

    PhraseImpl *phrase;
    eNiveauIntron niveau;
    eTypeIntron typeIntron;
    bool coordonne;
    Filles *filles = nullptr;
    bool langueFixee = false;
    JetonsMotsManquants motsManquants = JetonsMotsManquants(16);
    bool langueProvisoire = false;
};
