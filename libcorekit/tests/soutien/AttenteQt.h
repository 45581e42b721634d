#pragma once

#include <gtest/gtest.h>

#include <QTest>

// Waiting for a condition while the event loop turns, in a GoogleTest body.
//
// QTest's QTRY_ macros report a failure to QTest's own log and return from
// the calling function: in a GoogleTest test that printed "FAIL!", skipped
// every check after it and let the test pass. These wait the same way and
// fail the GoogleTest test instead; the ASSERT_ forms stop it as QTRY_ did.
// A comparison is read once more after the wait so that its failure shows
// both values.
#define QV_ATTENDS_VRAI_DELAI(condition, delaiMs) \
    ASSERT_TRUE(QTest::qWaitFor([&]() -> bool { return static_cast<bool>(condition); }, (delaiMs))) << #condition
#define QV_ATTENDS_VRAI(condition) QV_ATTENDS_VRAI_DELAI(condition, 5000)

#define QV_ATTENDS_EGAL_DELAI(valeur, attendu, delaiMs)                                           \
    do {                                                                                          \
        (void)QTest::qWaitFor([&]() -> bool { return (valeur) == (attendu); }, (delaiMs));        \
        ASSERT_EQ(valeur, attendu);                                                               \
    } while (false)
#define QV_ATTENDS_EGAL(valeur, attendu) QV_ATTENDS_EGAL_DELAI(valeur, attendu, 5000)
