#pragma once

// Keeps a test from waiting in a dialog for a click that will never come
// (until CTest's time limit): installed by the test main for every test.
//  - After a failed check, every modal dialog or pop-up menu that is open, or
//    opens later in the same test, is closed without an answer, so the test's
//    own code runs on to its end.
//  - A modal dialog that stays open while no scheduled step waits for it
//    (passos_pendentes) and no work runs on the thread pool is a failure too:
//    the test fails naming the dialog and its texts, and the dialog closes.
//    Only the time that dialog itself stands there with the loop turning
//    counts (not a stretch in which the loop was held).
// A dialog is only closed while the pool is idle: one that waits for work ends
// with it.
namespace vigia_dialogos {

void instalar();

}  // namespace vigia_dialogos
