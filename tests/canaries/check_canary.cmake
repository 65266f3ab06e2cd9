# Runs a canary with the sanitizers' built-in settings alone and passes only when it failed the
# way it was made to, stopped by abort() after the sanitizer's report: a crash, an exit or a
# refusal for any other reason fails.
# Usage: cmake -D CANARY=<program> -D KIND=leak|undefined [-D UNWIND=fast|full] -P <this>
# A leak canary's leaks must be reported, each with its own function in its stack (with UNWIND
# full, the slow unwinder at every allocation, also the way Qt delivered it and glib's dispatch
# around that). An undefined-behaviour canary must be stopped at its overflow.
cmake_minimum_required(VERSION 3.25)

# Only the built-in settings, whatever the shell sets; with full unwinding the one setting that
# makes the stacks reach through the system libraries (where a suppression naming one, glib
# say, would match our leaks).
unset(ENV{LSAN_OPTIONS})
unset(ENV{UBSAN_OPTIONS})
set(ENV{ASAN_OPTIONS} "")
if(UNWIND STREQUAL "full")
    set(ENV{ASAN_OPTIONS} "fast_unwind_on_malloc=0")
endif()
# Qt without glib would dispatch the events itself, around glib's frames.
unset(ENV{QT_NO_GLIB})
# No session bus: on X11 libdbus then leaks while it fails to start one, and our leaks must still
# be reported beside its suppressed one.
unset(ENV{DBUS_SESSION_BUS_ADDRESS})
unset(ENV{XDG_RUNTIME_DIR})

execute_process(COMMAND ${CANARY} OUTPUT_VARIABLE output ERROR_VARIABLE output
                RESULT_VARIABLE status)

set(faults "")
# What execute_process says of a child killed by SIGABRT.
if(NOT status STREQUAL "Subprocess aborted")
    string(APPEND faults "  it was not stopped by abort()\n")
endif()
if(KIND STREQUAL "leak")
    set(wanted "canary: event loop finished" "ERROR: LeakSanitizer: detected memory leaks")
    set(unwanted "ERROR: AddressSanitizer" "runtime error")
    # Each leaking function, and the Qt function that delivers its call.
    set(LeakFromTimer_delivery "QTimerInfoList::activateTimers")
    set(LeakFromQueuedCall_delivery "QCoreApplicationPrivate::sendPostedEvents")
    foreach(function IN ITEMS LeakFromTimer LeakFromQueuedCall)
        # The report of the leak whose stack holds `function`: its lines up to the blank one.
        string(REGEX MATCH "leak of [^\n]*\n([^\n]+\n)*[^\n]*${function}[^\n]*\n([^\n]+\n)*"
               report "${output}")
        if(NOT report)
            string(APPEND faults "  no leak reported from ${function}\n")
        elseif(UNWIND STREQUAL "full")
            foreach(frame IN ITEMS ${${function}_delivery} g_main_context_dispatch)
                string(FIND "${report}" "${frame}" at)
                if(at EQUAL -1)
                    string(APPEND faults "  the leak from ${function} was not made in ${frame}\n")
                endif()
            endforeach()
        endif()
    endforeach()
elseif(KIND STREQUAL "undefined")
    set(wanted "runtime error: signed integer overflow")
    set(unwanted "canary: carried on")
else()
    message(FATAL_ERROR "KIND is leak or undefined, not '${KIND}'")
endif()
foreach(text IN LISTS wanted)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        string(APPEND faults "  no \"${text}\" in its output\n")
    endif()
endforeach()
foreach(text IN LISTS unwanted)
    string(FIND "${output}" "${text}" at)
    if(NOT at EQUAL -1)
        string(APPEND faults "  \"${text}\" in its output\n")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "${CANARY} (ASAN_OPTIONS=$ENV{ASAN_OPTIONS}) did not fail as it should:\n"
                        "${faults}Its output (exit status ${status}):\n${output}")
endif()
message(STATUS "${CANARY} failed as it should (exit status ${status})")
