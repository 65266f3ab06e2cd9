# Checks that every test CTest runs gets the settings the test build claims for it, however it
# was registered (gtest_discover_tests, add_test):
# - its ENVIRONMENT holds each of ENVIRONMENT ("NAME=VALUE|NAME=VALUE"), or for a test labelled
#   xcb each of XCB_ENVIRONMENT;
# - with SANITIZERS on, each test binary in BUILD's bin folder starts with the sanitizers'
#   settings built in (it is asked for the settings in effect, by the runtime's help=1).
# Usage: cmake -D CTEST=ctest -D BUILD=<build> -D ENVIRONMENT=... -D XCB_ENVIRONMENT=...
#              -D SANITIZERS=ON|OFF -P <this>
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --show-only=json-v1
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 failed: ${errors}")
endif()
string(JSON testCount LENGTH "${listing}" tests)
if(testCount LESS 2)
    message(FATAL_ERROR "CTest lists ${testCount} tests: the test binaries' tests are missing")
endif()
string(REPLACE "|" ";" claimed "${ENVIRONMENT}")
string(REPLACE "|" ";" claimedOnXcb "${XCB_ENVIRONMENT}")

set(faults "")
set(binaries "")
math(EXPR last "${testCount} - 1")
foreach(index RANGE ${last})
    string(JSON test GET "${listing}" tests ${index})
    string(JSON name GET "${test}" name)
    set(environment "")
    set(labels "")
    string(JSON propertyCount ERROR_VARIABLE none LENGTH "${test}" properties)
    if(NOT none AND propertyCount GREATER 0)
        math(EXPR lastProperty "${propertyCount} - 1")
        foreach(p RANGE ${lastProperty})
            string(JSON property GET "${test}" properties ${p} name)
            if(NOT property MATCHES "^(ENVIRONMENT|LABELS)$")
                continue()
            endif()
            string(JSON valueCount LENGTH "${test}" properties ${p} value)
            if(valueCount EQUAL 0)
                continue()
            endif()
            math(EXPR lastValue "${valueCount} - 1")
            foreach(v RANGE ${lastValue})
                string(JSON value GET "${test}" properties ${p} value ${v})
                if(property STREQUAL "ENVIRONMENT")
                    list(APPEND environment "${value}")
                else()
                    list(APPEND labels "${value}")
                endif()
            endforeach()
        endforeach()
    endif()

    set(settings ${claimed})
    if("xcb" IN_LIST labels)
        set(settings ${claimedOnXcb})
    endif()
    foreach(setting IN LISTS settings)
        if(NOT setting IN_LIST environment)
            string(APPEND faults "  ${name}: no ${setting} (its environment: ${environment})\n")
        endif()
    endforeach()

    string(JSON program ERROR_VARIABLE none GET "${test}" command 0)
    string(FIND "${program}" "${BUILD}/bin/" at)
    if(NOT none AND at EQUAL 0)
        list(APPEND binaries "${program}")
    endif()
endforeach()

if(SANITIZERS)
    list(REMOVE_DUPLICATES binaries)
    foreach(binary IN LISTS binaries)
        # Only the settings of the environment's own variable are added to the built-in ones.
        execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=help=1
                                --unset=LSAN_OPTIONS --unset=UBSAN_OPTIONS
                                ${binary} --gtest_list_tests
                        OUTPUT_QUIET ERROR_VARIABLE help RESULT_VARIABLE status)
        foreach(flag IN ITEMS "intercept_tls_get_addr:false" "abort_on_error:true"
                              "detect_leaks:true")
            string(REPLACE ":" ";" flag "${flag}")
            list(GET flag 0 flagName)
            list(GET flag 1 wanted)
            if(NOT help MATCHES "\t${flagName}\n[^\n]*\\(Current Value: ${wanted}\\)")
                string(APPEND faults "  ${binary}: ${flagName} is not ${wanted}\n")
            endif()
        endforeach()
        if(NOT status EQUAL 0)
            string(APPEND faults "  ${binary} --gtest_list_tests: exit status ${status}\n")
        endif()
    endforeach()
endif()

if(faults)
    message(FATAL_ERROR "Tests without the settings the build claims for them:\n${faults}")
endif()
list(LENGTH binaries binaryCount)
message(STATUS "${testCount} tests, each with ${claimed} (on xcb ${claimedOnXcb}); "
               "sanitizers ${SANITIZERS}, ${binaryCount} test binaries")
