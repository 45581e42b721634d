#pragma once

// The process-wide pool of engine lexical interfaces that the library's
// dictionary, guide, personal-dictionary and settings services borrow for the
// length of a call. A borrowed interface belongs to its borrower until given
// back; the pool hands out the oldest one given back first, rebound to the
// borrower's personal context, and makes a new one when it is empty. It has no
// upper bound; emptying it destroys the interfaces it holds (those borrowed
// stay with their borrowers). One mutex serialises the three operations; a new
// interface is made outside it.

#include "LibQuorvel/ExportQuorvel.h"

class ContextePerso;
class InterfaceRovavo;

LIBQUORVEL_EXPORT InterfaceRovavo *EmprunteInterfaceRovavo(ContextePerso &contexte);
LIBQUORVEL_EXPORT void RendsInterfaceRovavo(InterfaceRovavo *interface);
LIBQUORVEL_EXPORT void LibereInterfacesRovavo();

// Loans and returns since the process started, so that tests can prove every
// loan is given back; a null interface is neither lent nor taken back.
struct CompteursBassinInterfacesRovavo {
    unsigned long long emprunts = 0;
    unsigned long long retours = 0;
};
LIBQUORVEL_TEST_EXPORT CompteursBassinInterfacesRovavo DonneCompteursBassinInterfacesRovavo();
