/*
 * The type of MonitorState's settings, passed by reference to the packing functions.
 */
#pragma once

struct Settings {};
