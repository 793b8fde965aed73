package org.appshell.cpp;

/** An app list without the methods the library calls. */
public final class AppList {
    private AppList() {}
}
