#pragma once

// The word information the modules' analyser attaches to a word the lexicon
// knows: the reading it chose (form and lemma numbers, category, inflection
// features, region, frequency class). It owns nothing, so that its copy in a
// result's arena needs no destruction; texts are read back from the lexicon
// through the word result.

#include <cstdint>
#include <string>
#include <string_view>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "modules/common/lexique/Lexique.h"

namespace recherche {
class FormeDicoLexique;
}

namespace modules {

class VarianteLexique;

class InfoMotLexique : public InfoMotImpl {
public:
    // The word as a reading of the language's lexicon.
    InfoMotLexique(eLangue langue, lexique::Lexique::Lecture const &lecture);
    // The word as the main-dictionary search found it (its reading).
    InfoMotLexique(eLangue langue, recherche::FormeDicoLexique const &forme);
    InfoMotLexique(InfoMotLexique const &) = default;

    // ---- The reading ----
    uint32_t NoForme() const { return noForme; }
    uint32_t NoLemme() const { return noLemme; }
    // The word number of its dictionary entry (lexique/NumerosMots.h).
    uint32_t NoEntree() const { return noEntree; }
    lexique::Categorie Categorie() const { return categorie; }
    uint32_t Traits() const { return traits; }
    lexique::Region Region() const { return region; }
    // 0: never met in the corpora; 15: the most frequent words.
    uint8_t ClasseFrequence() const { return classeFrequence; }
    // The dictionary identifier of the language's lexicon: "FR" or "EN".
    static nbk::ChaineN IdentDico(eLangue langue);

    // ---- InfoMot ----
    eLangue DonneLangue() const override { return langue; }
    // The lexicon's identifier and the form number.
    void DonneIdentDicoEtNoMot(IdMot &id, bool sansGraphie) const override;
    // Every word of the lexicon is listed, under its dictionary entry.
    bool EstMotPourPrismeMots(bool) const override { return noEntree != 0; }
    int DonneTypeLexical() const override { return 1; }
    // The lexicons hold no etymology.
    void DonneEtymologies(std::vector<Etymologie> &, bool) const override {}
    // The entry in the language's main dictionary, so that the inflected forms
    // of one lemma in one category are one word of the prism.
    MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override;
    uint16_t DonneNoFlexion(bool) const override;

    // ---- InfoMotImpl ----
    bool EstEgal(InfoMotImpl const &autre) const override;
    InfoMotImpl *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
    // Set by the analyser on the words of a line of dialogue or of quoted
    // speech; a word never keeps a segment of its own out of a dialogue.
    bool EstEnDialogue() const override { return enDialogue; }
    bool ExclutDialogue() const override { return false; }
    void MetsEnDialogue() { enDialogue = true; }
    // Repetitions: the content words (nouns, adjectives, verbs, adverbs) count;
    // their key is their lemma in its category, or the lemma alone when the
    // user counts the words of a family together, so that "mange" and
    // "mangeons" repeat each other, across sentences too.
    bool EstCandidatRepetition() const override;
    bool EstCandidatRepetitionFamille() const override { return EstCandidatRepetition(); }
    // Under the smart filter, the most frequent words ("faire", "bien",
    // "temps") are not counted, and a repetition does not cross a paragraph.
    bool EstFiltreIntelligent() const override;
    bool MarqueRepetition() const override { return false; }
    bool IndicateurRepetition() const override { return false; }
    bool LimiteePhrase() const override { return false; }
    bool LimiteePhraseIntelligent() const override { return false; }
    bool LimiteeParagraphe() const override { return true; }
    bool APlusieursCles() const override { return false; }
    std::set<CleRepetition> DonneClesRepetition(bool selonTexte, bool filtreIntelligent,
                                                bool memeFamille) const override;
    CleRepetition DonneCleRepetition(bool selonTexte, bool filtreIntelligent) const override;
    // Occurrences of one key that make a repetition.
    static constexpr int kSeuilRepetition = 2;
    // The frequency class from which the smart filter leaves a word out.
    static constexpr uint8_t kClasseFiltreIntelligent = 13;
    // The prisms the word belongs to: its category and, for a verb, its tense
    // (module/PrismesModule.h); an adverb in "-ment" (French) or "-ly"
    // (English) is also a heaviness of its kind, which the text-wide
    // heaviness groups gather. Only those under the prism asked, or above it;
    // the "every detection" identifiers get the heaviness alone.
    void DonnePrismes(bool formeEcrite, IdPrisme prisme, std::vector<IdPrisme> &sortie) const override;
    PrismesPossibles DonnePrismesPossibles() const override;
    // The category prism and the tense prism of the reading the prisms show
    // (invalid: none).
    IdPrisme DonnePrismeCategorie() const;
    IdPrisme DonnePrismeTemps() const;
    // Whether a form of the category is an adverb the heaviness prisms count:
    // the suffix after a stem of three letters at least ("only" and "comment"
    // are not the writer's manner adverbs).
    static bool EstAdverbeLourd(eLangue langue, lexique::Categorie categorie, std::u16string_view forme);
    // 2 noun, 3 adjective, 4 verb; 0 otherwise.
    int DonneClasse() const override;
    int DonneClasseAffichage(bool) const override { return DonneClasse(); }
    bool EstHorsCompte() const override { return false; }
    bool CompteCommeUnMot() const override { return false; }

private:
    eLangue langue;
    uint32_t noForme;
    uint32_t noLemme;
    uint32_t noEntree;
    lexique::Categorie categorie;
    uint32_t traits;
    lexique::Region region;
    uint8_t classeFrequence;

public:
    // A word of the lexicon (an entry) may be silenced: the profile keeps it by
    // its entry number, which every later text finds again.
    bool EstTaisable(ContextePerso const &) const override { return noEntree != 0; }

    // The reading the category and tense prisms show, when the analyser read
    // another in the word's context than the one the word holds ("la" the
    // determiner before a noun, not the note).
    void MetsLecturePrismes(lexique::Categorie c, uint32_t t);
    // A reading with its prisms worked out once, for an analyser that sets it
    // on many words: the same as the reading set alone.
    struct LecturePrismes {
        eLangue langue = eLangue::Invalide;
        lexique::Categorie categorie = lexique::Categorie::Autre;
        uint32_t traits = 0;
        IdPrisme prismeCategorie;
        IdPrisme prismeTemps;
    };
    static LecturePrismes DonneLecturePrismes(eLangue langue, lexique::Categorie c, uint32_t t);
    void MetsLecturePrismes(LecturePrismes const &lecture)
    {
        // Prisms worked out for another language are not this word's.
        if (lecture.langue != langue) {
            MetsLecturePrismes(lecture.categorie, lecture.traits);
            return;
        }
        categoriePrismes = lecture.categorie;
        traitsPrismes = lecture.traits;
        prismeCategorie = lecture.prismeCategorie;
        prismeTemps = lecture.prismeTemps;
    }

    // The spelling variant the word's lemma is (VariantesLexique), set by the
    // analyser; null when the lexicon holds no other spelling of it.
    void MetsVariante(VarianteLexique const *v) { variante = v; }
    std::vector<correcteur::incremental::VarianteIncoherence const *>
    DonneTypesIncoherence(bool selonTexte) const override;
    // The word written under another variant of its set: that lemma's form
    // with the word's own features.
    bool DonneGraphieSelonVariante(bool option, correcteur::incremental::VarianteIncoherence const *cible,
                                   InterfaceRovavo *rovavo, nbk::ChaineN &sortie) const override;
    // The nature the detailed analysis shows beside the word: the category
    // and features of the reading the analyser kept in the word's context
    // ("nom masculin singulier", "verbe, indicatif présent, 3e personne du
    // singulier"), in the program's language.
    nbk::ChaineN DonneNature(UniChaine const &graphie, InterfaceRovavo *rovavo) const override;
    static std::string TexteNature(eLangue langue, lexique::Categorie categorie, uint32_t traits);

private:
    // Set from the form read, which the word does not keep.
    bool adverbeLourd = false;
    bool enDialogue = false;
    lexique::Categorie categoriePrismes = categorie;
    uint32_t traitsPrismes = traits;
    // The category and tense prisms of that reading, worked out whenever it
    // is set: the prism counts ask every word of the text for them.
    IdPrisme prismeCategorie;
    IdPrisme prismeTemps;
    void PosePrismesLecture();
    // Owned by the language module's registry, which outlives the analyses.
    VarianteLexique const *variante = nullptr;
};

} // namespace modules
