#!/usr/bin/env python3
"""Writes the example reach of Calvora: a 2 km channel on a July day.

The data are made up by this script, deterministically (no randomness), so running it
again reproduces every file byte for byte:

    python3 examples/generate.py            # rewrites examples/in*/ and examples/config*.xml

The reach: 2000 m of channel at one node per metre, flowing east through a valley at
47.2 N, 8.3 E on 15 July 2026, its clock that of Central European summer time
(time zone +2). The channel widens downstream from 5 to 11 m, two tributaries join it
at nodes 600 and 1400, groundwater raises the discharge from 1.20 to 1.50 m3/s, and the
bed changes from cobbles to gravel, sand and a patch of clay. Trees line both banks; a few
buildings stand on the south bank near 900-1100 m.

Four configurations share the reach:
    config.xml           Crank-Nicolson, hourly forcing rows (one row per result column)
    config_rk.xml        Runge-Kutta, minutely forcing rows (one row per result column)
    config_explicit.xml  explicit scheme with unsteady routing, hourly forcing rows mapped
                         to unsteady steps through Time.dat
    config_physical.xml  the physical scheme, hourly forcing rows (in_physical/: the files
                         of in/, with the groundwater file holding only the groundwater's
                         growth of the discharge, since the physical scheme adds the
                         tributaries of Inflow.dat itself; Time.dat is there for the reader
                         but not used)
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

DATE = 20260715
LATITUDE = 47.2
LONGITUDE = 8.3
TIME_ZONE = 2
NODES = 2000
HOURS = 24
UNSTEADY_DT = 5.0        # seconds; divides a minute and is stable for the 100-node spacing
RK_DISCHARGE_SCALE = 3e-7
DISTANCE_STEP = 100      # unsteady node spacing, in nodes (a 20-node spacing is not stable at 5 s)


def write(path, lines, final_newline=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as out:
        out.write("\n".join(lines))
        if final_newline:
            out.write("\n")


def fmt(value, digits=4):
    text = f"{value:.{digits}f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def flow(value):
    """A discharge with five significant digits, in exponent form when it is tiny."""
    return f"{value:.5g}"


def lerp(a, b, f):
    return a + (b - a) * f


# --- Reach geometry -------------------------------------------------------------------

def channel_azimuth(x):
    """Direction of flow (radians clockwise from north): east with gentle bends."""
    return math.pi / 2 + 0.35 * math.sin(2 * math.pi * x / 800.0)


def ground_elevation(x):
    return 412.0 - 0.0025 * x


def dem_cell(x):
    """1-based row and column of the terrain cell under the channel at distance x."""
    return 21, 3 + int(x // 50)


def morphology_lines(discharge_scale=1.0):
    lines = ["ID,Distance,Unused,BottomWidth,RefDepth,RefDischarge,BedSlope,DemRow,DemColumn,"
             "Unused,Unused,SideSlope"]
    for k, x in enumerate(range(0, NODES + 1, 100), start=1):
        f = x / NODES
        width = lerp(5.0, 11.0, f) + 0.4 * math.sin(x / 170.0)
        depth = lerp(0.45, 0.62, f)
        discharge = (lerp(1.2, 1.5, f) + (0.15 if x >= 600 else 0.0) +
                     (0.10 if x >= 1400 else 0.0)) * discharge_scale
        slope = 0.0025 + 0.0006 * math.cos(x / 300.0)
        row, col = dem_cell(x)
        lines.append(",".join([str(k), fmt(x), "0", fmt(width), fmt(depth), flow(discharge),
                               fmt(slope, 5), str(row), str(col), "0", "0", fmt(2.0 + f)]))
    return lines


def bed_lines():
    classes = [(0, "cobbles"), (400, "gravel"), (800, "gravel"), (1000, "sand"),
               (1300, "clay"), (1500, "sand"), (2000, "gravel")]
    props = {"cobbles": (60.0, 64.0, 0.05), "gravel": (25.0, 12.0, 0.12),
             "sand": (4.0, 0.8, 0.25), "clay": (0.05, 0.004, 0.70)}
    lines = ["ID,Distance,SedimentDepth,GroundwaterTemp,SedimentType,Conductivity,GrainSize,FineFraction"]
    for k, (x, name) in enumerate(classes, start=1):
        conductivity, grain, fines = props[name]
        lines.append(",".join([str(k), fmt(x), fmt(0.25 + 0.0001 * x), "10.5", name,
                               fmt(conductivity), fmt(grain), fmt(fines)]))
    return lines


def shading_lines():
    lines = ["ID,Distance," + ",".join(
        f"{side}{q}" for side in ("B1_", "B2_") for q in
        ("BankHeight", "VegHeight", "BuildingHeight", "BankDist", "VegDist", "BuildingDist",
         "Canopy")) + ",Elevation,ChannelAzimuth"]
    for k, x in enumerate(range(0, NODES + 1, 50), start=1):
        trees_n = 14.0 + 6.0 * math.sin(x / 230.0)
        trees_s = 9.0 + 5.0 * math.cos(x / 310.0)
        if 1150 <= x <= 1300:  # a meadow on the north bank
            trees_n = 1.5
        building_s = 9.0 if 900 <= x <= 1100 else 0.0
        side_n = [1.2, trees_n, 0.0, 1.0, 3.0 + (x % 150) / 50.0, 40.0, 4.0 + trees_n / 4.0]
        side_s = [0.9, trees_s, building_s, 1.0, 2.5, 12.0 if building_s else 40.0,
                  3.0 + trees_s / 4.0]
        values = [fmt(v, 3) for v in side_n + side_s]
        lines.append(",".join([str(k), fmt(x)] + values +
                              [fmt(ground_elevation(x), 2), fmt(channel_azimuth(x), 5)]))
    return lines


def shading_percent_lines():
    lines = ["ID,Distance,ShadeFraction,SkyViewFactor"]
    for k, x in enumerate(range(0, NODES + 1, 100), start=1):
        shade = 0.35 + 0.2 * math.sin(x / 230.0)
        if 1150 <= x <= 1300:
            shade = 0.08
        lines.append(",".join([str(k), fmt(x), fmt(shade, 3), fmt(1.0 - 0.8 * shade, 3)]))
    return lines


def groundwater_lines(discharge_scale=1.0, with_tributaries=True):
    lines = ["ID,Distance,Discharge"]
    for k, x in enumerate(range(0, NODES + 1, 250), start=1):
        tributaries = (0.15 if x >= 600 else 0.0) + (0.10 if x >= 1400 else 0.0)
        q = (lerp(1.2, 1.5, x / NODES) + (tributaries if with_tributaries else 0.0)) * discharge_scale
        lines.append(",".join([str(k), fmt(x), flow(q)]))
    return lines


def dem_lines():
    rows, cols, cell = 41, 46, 50.0
    lines = [f"ncols {cols}", f"nrows {rows}", "xllcorner 2650000", "yllcorner 1210000",
             f"cellsize {fmt(cell)}", "NODATA_value -9999"]
    for r in range(rows):
        y = (r - 20) * cell  # metres north (negative) / south (positive) of the channel row
        values = []
        for c in range(cols):
            x = (c - 2) * cell
            z = ground_elevation(x) + 0.12 * abs(y) + 8.0 * math.sin(x / 400.0) * (abs(y) / 1000.0)
            values.append(fmt(z, 2))
        lines.append(" ".join(values))
    return lines


# --- Forcing --------------------------------------------------------------------------

def hourly_weather(hour):
    """Air (deg C), wind (m/s), cloud (0-1), humidity (%), upstream water (deg C), bed (deg C)."""
    phase = math.cos(2 * math.pi * (hour - 15.0) / 24.0)
    air = 20.5 + 6.5 * phase
    wind = 1.4 + 0.9 * max(0.0, math.cos(2 * math.pi * (hour - 14.0) / 24.0))
    cloud = 0.15 + 0.1 * max(0.0, math.sin(2 * math.pi * (hour - 10.0) / 24.0))
    humidity = 62.0 - 22.0 * phase
    upstream = 14.2 + 1.6 * math.cos(2 * math.pi * (hour - 17.0) / 24.0)
    bed = 12.5 + 0.4 * math.cos(2 * math.pi * (hour - 18.0) / 24.0)
    return air, wind, cloud, humidity, upstream, bed


def hourly_radiation(hour):
    """Direct and diffuse radiation (W/m2) of a clear July day, sunrise ~5:40, sunset ~21:10."""
    day = max(0.0, math.sin(math.pi * (hour - 5.7) / 15.5))
    direct = 820.0 * day ** 1.3
    diffuse = 120.0 * day ** 0.8
    return direct, diffuse


def weather_line(date, hour, minute_of_day=None):
    t = hour if minute_of_day is None else minute_of_day / 60.0
    air, wind, cloud, humidity, upstream, bed = hourly_weather(t)
    return ",".join([str(date), str(hour), fmt(air * 9.0 / 5.0 + 32.0, 2), fmt(wind, 2),
                     fmt(cloud, 3), fmt(humidity, 1), fmt(upstream, 3), fmt(bed, 3)])


def radiation_line(date, hour, minute_of_day=None):
    t = hour if minute_of_day is None else minute_of_day / 60.0
    direct, diffuse = hourly_radiation(t)
    return ",".join([str(date), str(hour), fmt(direct, 1), fmt(diffuse, 1)])


def hourly_forcing():
    # The files hold the day before and after as well: the dates of the configuration
    # select 15 July.
    weather = ["Date,Hour,AirTempF,Wind,Cloud,Humidity,UpstreamTemp,BedTemp"]
    radiation = ["Date,Hour,Direct,Diffuse"]
    for date in (DATE - 1, DATE, DATE + 1):
        for hour in range(HOURS):
            weather.append(weather_line(date, hour))
            radiation.append(radiation_line(date, hour))
    return weather, radiation


def minutely_forcing():
    weather = ["Date,Hour,AirTempF,Wind,Cloud,Humidity,UpstreamTemp,BedTemp"]
    radiation = ["Date,Hour,Direct,Diffuse"]
    for minute in range(HOURS * 60):
        weather.append(weather_line(DATE, minute // 60, minute))
        radiation.append(radiation_line(DATE, minute // 60, minute))
    return weather, radiation


def inflow_lines(rows, minutes_per_row):
    lines = ["ID,Q1,T1,Q2,T2,Q3,T3",
             "1,0,1,0,600,0,1400"]  # node numbers of the three inflows (1 is the upstream end)
    for j in range(rows):
        hour = j * minutes_per_row / 60.0
        _, _, _, _, upstream, _ = hourly_weather(hour)
        q1 = 1.2
        q2 = 0.15 + 0.01 * math.sin(2 * math.pi * hour / 24.0)
        t2 = 12.0 + 1.2 * math.cos(2 * math.pi * (hour - 16.0) / 24.0)
        q3 = 0.10
        t3 = 16.5 + 2.0 * math.cos(2 * math.pi * (hour - 15.0) / 24.0)
        lines.append(",".join([str(j + 2), fmt(q1), fmt(upstream, 3), fmt(q2), fmt(t2, 3),
                               fmt(q3), fmt(t3, 3)]))
    return lines


def time_lines(rows, unsteady_steps_per_row, total_steps):
    """Unsteady step at which each forcing row applies. The row after the last data row
    (the reader's copy of it) must lie before the end of the run, so the last line points
    one unsteady step before the end."""
    lines = ["Step,UnsteadyStep"]
    for k in range(rows):
        lines.append(f"{k},{int(k * unsteady_steps_per_row)}")
    lines.append(f"{rows},{int(total_steps - 1)}")
    return lines


# --- Configurations -------------------------------------------------------------------

def config(input_folder, output_folder, methodology, time_steps):
    return [
        '<?xml version="1.0" encoding="utf-8"?>',
        "<Calvora>",
        f'  <Inputs folder="{input_folder}"/>',
        f'  <Outputs folder="{output_folder}"/>',
        f'  <Temporal_Domain start="{DATE}" end="{DATE}" unused="0" startHour="0" shadingMethod="1"'
        ' initialTemperature="14.0" shadowOffset="0.1" roughness="0.035" extinctionPath="8.0"/>',
        f'  <Shading_inputs latitude="{LATITUDE}" longitude="{LONGITUDE}" unused1="0" unused2="0"'
        f' timeZone="{TIME_ZONE}" nodes="{NODES}" methodology="{methodology}" unused3="0"'
        f' timeSteps="{time_steps}" sensibleHeat="1"/>',
        f'  <Unsteady_inputs distanceStep="{DISTANCE_STEP}" timeStep="{fmt(UNSTEADY_DT)}"/>',
        "</Calvora>",
    ]


def write_reach(folder, discharge_scale=1.0, groundwater_with_tributaries=True):
    write(os.path.join(folder, "Morphology.dat"), morphology_lines(discharge_scale))
    write(os.path.join(folder, "BedData.dat"), bed_lines())
    write(os.path.join(folder, "Shading.dat"), shading_lines())
    write(os.path.join(folder, "ShadingPercent.dat"), shading_percent_lines())
    write(os.path.join(folder, "GW_Discharge.dat"),
          groundwater_lines(discharge_scale, groundwater_with_tributaries))
    write(os.path.join(folder, "DEM.txt"), dem_lines())


def main():
    hourly = os.path.join(HERE, "in")
    write_reach(hourly)
    weather, radiation = hourly_forcing()
    write(os.path.join(hourly, "Weather.dat"), weather)
    write(os.path.join(hourly, "SolarRadiation.dat"), radiation)
    steps_per_hour = 3600.0 / UNSTEADY_DT
    write(os.path.join(hourly, "Inflow.dat"), inflow_lines(HOURS + 2, 60))
    write(os.path.join(hourly, "Time.dat"), time_lines(HOURS, steps_per_hour, HOURS * steps_per_hour))

    # Runge-Kutta moves each node's water on by an hour of flow (discharge x 60 x its 60 s
    # step) at every step, with central differences: it stays stable only while
    # discharge x 3600 / node volume is far below 1. The node volumes of this reach are
    # about 0.04 m3, so its Runge-Kutta variant keeps the water nearly standing: every
    # discharge is scaled down to about 0.4 millilitres per second.
    minutely = os.path.join(HERE, "in_minutely")
    write_reach(minutely, RK_DISCHARGE_SCALE)
    weather, radiation = minutely_forcing()
    write(os.path.join(minutely, "Weather.dat"), weather)
    write(os.path.join(minutely, "SolarRadiation.dat"), radiation)
    write(os.path.join(minutely, "Inflow.dat"), inflow_lines(HOURS * 60 + 2, 1))
    write(os.path.join(minutely, "Time.dat"), time_lines(HOURS * 60, 60.0 / UNSTEADY_DT,
                                                         HOURS * 60 * 60.0 / UNSTEADY_DT))

    physical = os.path.join(HERE, "in_physical")
    write_reach(physical, groundwater_with_tributaries=False)
    weather, radiation = hourly_forcing()
    write(os.path.join(physical, "Weather.dat"), weather)
    write(os.path.join(physical, "SolarRadiation.dat"), radiation)
    write(os.path.join(physical, "Inflow.dat"), inflow_lines(HOURS + 2, 60))
    write(os.path.join(physical, "Time.dat"), time_lines(HOURS, steps_per_hour, HOURS * steps_per_hour))

    write(os.path.join(HERE, "config.xml"), config("in", "out", 1, HOURS))
    write(os.path.join(HERE, "config_rk.xml"), config("in_minutely", "out_rk", 3, HOURS * 60))
    write(os.path.join(HERE, "config_explicit.xml"), config("in", "out_explicit", 2, HOURS))
    write(os.path.join(HERE, "config_physical.xml"), config("in_physical", "out_physical", 4, HOURS))


if __name__ == "__main__":
    main()
