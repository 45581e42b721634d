#pragma once

#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"

// The description of a message to show: its kind (1 question, 2 information,
// 3 and 6 warning, 4 critical error, 8 custom picture) and its texts.
class DAlerteInfo {
public:
    enum eTypeDialogue : int32_t {
        kQuestion = 1,
        kInformation = 2,
        kAvertissement = 3,
        kErreur = 4,
        kAvertissement2 = 6,
        kImage = 8,
    };

    DAlerteInfo(eTypeDialogue type = kInformation, UniChaine const &message = UniChaine(),
                UniChaine const &explication = UniChaine(), UniChaine const &note = UniChaine());
    DAlerteInfo(DAlerteInfo const &) = default;
    DAlerteInfo &operator=(DAlerteInfo const &) = default;
    virtual ~DAlerteInfo() = default;

    eTypeDialogue DonneType() const { return type; }
    UniChaine const &DonneMessage() const { return message; }
    UniChaine const &DonneExplication() const { return explication; }
    UniChaine const &DonneNote() const { return note; }
    int32_t DonneDuree() const { return duree; }
    bool EstHTML() const { return html; }

    // The message, a space, then the explanation.
    UniChaine DonneChainePourStdException() const;

protected:
    eTypeDialogue type;
    UniChaine message;
    UniChaine explication;
    UniChaine note;
    int32_t duree = -1;
    bool html = false;
    bool caseRefus = false;
};

// An error alert whose explanation carries the error numbers: a blank line and
// "Code Erreur : n;" for the first number other than -1, " n;" for each further one.
class DAlerteInfoErreur : public DAlerteInfo {
public:
    DAlerteInfoErreur(ContexteLocalisation const &contexte, DLocale locale, eTypeDialogue type,
                      UniChaine const &message, UniChaine const &explication, int numero1, UniChaine const &troisieme,
                      int numero2, int numero3);
};
