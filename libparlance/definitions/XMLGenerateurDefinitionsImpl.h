#pragma once

// The implementation of the definitions article generator, as far as its vocabulary
// goes: the names of its page anchors and the pieces of XML that depend only on the
// values given (the first-attestation line, the rewriting of a remark, the
// unbreakable end of a title, the label of a map, the audio file of the headword,
// the phonetic bubble). The generator itself completes this class.

#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT XMLGenerateurDefinitionsImpl {
public:
    // "LocutionsFautives" and "PremierSurlignement": the anchors of the
    // faulty-locutions section and of the first highlighted occurrence.
    static UniChaine const kNomAncreLocutionsFautives;
    static UniChaine const kNomAncrePremierSurlignement;

    // The century of first attestation placed on a time line from min(siecle, 9) to
    // 21: "<premiere_attestation .../>" and a line feed, with the bounds and the
    // century in decimal and Roman numerals; the interface text of the century is
    // Roman for a French interface, decimal otherwise; the position is the integer
    // part of (siecle - debut) / (21 - debut) x 100 in single precision. Empty when
    // siecle is not positive.
    static UniChaine GenereXMLPremiereAttestation(int siecle, bool interfaceFrancaise);

    // The text of a remark (which holds its "<etiquette>" label) made ready for the
    // style sheet: with formeLongue the label's colon ending and "Plus…" are marked,
    // then the content after the label is wrapped in "<contenu_remarque>" (only when
    // the text has a "</etiquette>"), then a full stop before the conjugation link
    // moves into it.
    static UniChaine ReecritTexteRemarque(UniChaine texte, bool formeLongue);

    // Puts the end of a title after its last space (the whole title when it has no
    // space) into "<nowrap>" … "</nowrap>" so that it is not broken; a title that
    // already holds "<" or ">", or is empty, comes back unchanged.
    static UniChaine InsereNowrap(UniChaine const &titre);

    // When the definition holds "</i>" and starts with a determiner followed by
    // italics ("Le <i>", "L’<i>", "Les <i>", "La <i>", in that order), writes the text
    // between the determiner and the first "</i>" into *etiquette and returns true.
    static bool DonneEtiquetteDeterminantItalique(UniChaine const &definition, UniChaine *etiquette);

    // The audio file of the headword in one region, "dossier/N.mp3", from the first
    // phonetic file name N of the form there. For the pronominal form, when N has a
    // "_" followed by at least one character, the attribute text "se " makes
    // "se0__" follow that "_" and "se" replace N's first two characters, and "s’"
    // makes "s" follow it and "s" plus N's first character replace them. Empty when
    // N is empty or the word is censored.
    static UniChaine DonneFichierAudioFormeCanonique(UniChaine const &dossier, UniChaine nomFichier,
                                                     UniChaine const &attributs, bool pronominal, bool censure);

    // One pronunciation of a phonetic bubble: the region's folder and the phonetic
    // file name of its recording, and its transcription with its phonemes already
    // highlighted ("<hl>…</hl>"), in the house notation or in the IPA alphabet.
    struct PrononciationBulle {
        UniChaine dossier;
        UniChaine fichier;
        UniChaine transcription;
        bool notationMaison = false;
    };
    // The phonetic bubble: "<liste_phonetique>", one "<phonetique>" element per
    // distinct audio file "dossier/fichier.mp3" (a pronunciation whose file was
    // already written is skipped; the link flag is always 0), "</liste_phonetique>".
    static UniChaine GenereXMLBullePhonetique(std::vector<PrononciationBulle> const &prononciations);

    // The opening of a block of variants: with frequencies, else without them
    // ("sans_freq"), or without them but with marks ("sans_freq_avec_marque").
    static UniChaine const &DonneDebutFrequencesVariantes(bool avecFrequences, bool avecMarques);
};
