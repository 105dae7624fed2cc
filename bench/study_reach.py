#!/usr/bin/env python3
"""Writes a study reach for the physical scheme (methodology 4): the bundled example's
channel, bed, banks and July weather stretched to any length and repeated over any
number of days, with its two tributaries at 30 % and 70 % of the reach.

    python3 bench/study_reach.py FOLDER --km 20 --days 7 --cell 50 [--netcdf] [--no-csv]
        [--daily] [--outfall DISTANCE_M,DISCHARGE_M3S,TEMPERATURE_C] [--hydropeaking]

--hydropeaking sets the upstream discharge to 1 m3/s and adds a power plant's release at
the upstream end: 9 m3/s of 9-degree water from 6:00 to 10:00 and from 16:00 to 20:00 of
every day, with 15-minute ramps, as a source with lines at the times it changes.

FOLDER receives config.xml, in/ and out/. The shade is ShadingPercent.dat's (shading
method 2), so that a reach of any length needs no terrain grid beyond a placeholder.
The data are made up, deterministically.
"""

import argparse
import datetime
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples"))
import generate as example  # noqa: E402

START = datetime.date(2026, 7, 15)


def stretched(lines, scale):
    """The example file's lines with the distance column (second) scaled."""
    out = [lines[0]]
    for line in lines[1:]:
        fields = line.split(",")
        fields[1] = example.fmt(float(fields[1]) * scale, 2)
        out.append(",".join(fields))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--km", type=float, default=20.0)
    parser.add_argument("--days", type=int, default=7)
    parser.add_argument("--cell", type=float, default=50.0)
    parser.add_argument("--netcdf", action="store_true")
    parser.add_argument("--no-csv", action="store_true")
    parser.add_argument("--daily", action="store_true")
    parser.add_argument("--output-spacing", type=float, default=0.0)
    parser.add_argument("--outfall", default="")
    parser.add_argument("--hydropeaking", action="store_true")
    args = parser.parse_args()

    length = args.km * 1000.0
    nodes = int(round(length)) + 1
    scale = length / example.NODES
    hours = args.days * 24
    folder = args.folder
    inputs = os.path.join(folder, "in")
    os.makedirs(os.path.join(folder, "out"), exist_ok=True)
    write = example.write
    write(os.path.join(inputs, "Morphology.dat"), stretched(example.morphology_lines(), scale))
    write(os.path.join(inputs, "BedData.dat"), stretched(example.bed_lines(), scale))
    write(os.path.join(inputs, "Shading.dat"), stretched(example.shading_lines(), scale))
    write(os.path.join(inputs, "ShadingPercent.dat"), stretched(example.shading_percent_lines(), scale))
    write(os.path.join(inputs, "GW_Discharge.dat"),
          stretched(example.groundwater_lines(with_tributaries=False), scale))
    write(os.path.join(inputs, "DEM.txt"), example.dem_lines())

    weather = ["Date,Hour,AirTempF,Wind,Cloud,Humidity,UpstreamTemp,BedTemp"]
    radiation = ["Date,Hour,Direct,Diffuse"]
    for h in range(hours + 1):
        date = int((START + datetime.timedelta(days=h // 24)).strftime("%Y%m%d"))
        weather.append(example.weather_line(date, h % 24))
        radiation.append(example.radiation_line(date, h % 24))
    write(os.path.join(inputs, "Weather.dat"), weather)
    write(os.path.join(inputs, "SolarRadiation.dat"), radiation)
    inflow = example.inflow_lines(hours + 1, 60)
    inflow[1] = f"1,0,1,0,{int(0.3 * length)},0,{int(0.7 * length)}"
    write(os.path.join(inputs, "Inflow.dat"), inflow)
    write(os.path.join(inputs, "Time.dat"), example.time_lines(hours, 1, hours))

    options = [f'cellLength="{example.fmt(args.cell)}"']
    if args.netcdf:
        options.append('netcdf="study.nc"')
    if args.no_csv:
        options.append('csv="no"')
    if args.daily:
        options.append('dailySummary="yes"')
    if args.output_spacing > 0:
        options.append(f'outputSpacing="{example.fmt(args.output_spacing)}"')
    # Sources: (distance, temperature, discharge as a function of the hour), written at
    # every hour and at the release's ramps.
    sources = []
    times = set(float(h) for h in range(hours + 1))
    if args.outfall:
        distance, discharge, temperature = (float(v) for v in args.outfall.split(","))
        sources.append((distance, temperature, lambda h, q=discharge: q))
    if args.hydropeaking:
        def release(h):
            day = h % 24.0
            ramp = lambda start: min(max((day - start) * 4.0, 0.0), 1.0)
            return 9.0 * (ramp(5.75) - ramp(10.0) + ramp(15.75) - ramp(20.0))
        sources.insert(0, (0.0, 9.0, release))
        for d in range(args.days):
            times.update(24.0 * d + t for t in (5.75, 6.0, 10.0, 10.25, 15.75, 16.0, 20.0, 20.25))
        for j in range(2, len(inflow)):
            fields = inflow[j].split(",")
            fields[1] = "1"
            inflow[j] = ",".join(fields)
        write(os.path.join(inputs, "Inflow.dat"), inflow)
    if sources:
        options.append('sources="Sources.csv"')
        lines = ["# sources: distance (m), then per line the hour and each source's discharge (m3/s) and temperature (C)",
                 "distance," + ",".join(example.fmt(d) for d, _, _ in sources)]
        for h in sorted(t for t in times if t <= hours):
            values = []
            for _, temperature, discharge in sources:
                values += [example.fmt(discharge(h)), example.fmt(temperature)]
            lines.append(",".join([example.fmt(h)] + values))
        write(os.path.join(inputs, "Sources.csv"), lines)
    config = example.config("in", "out", 4, hours)
    end = (START + datetime.timedelta(days=hours // 24)).strftime("%Y%m%d")
    config = [line.replace('shadingMethod="1"', 'shadingMethod="2"').replace(f'end="{example.DATE}"', f'end="{end}"')
              .replace(f'nodes="{example.NODES}"', f'nodes="{nodes}"') for line in config]
    config.insert(-1, "  <Physical_inputs " + " ".join(options) + "/>")
    write(os.path.join(folder, "config.xml"), config)


if __name__ == "__main__":
    main()
